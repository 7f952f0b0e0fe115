// Message boxes as GTK message dialogs: modal, titled as asked, French
// button labels, the default button of the style (so Enter answers it), and
// the buttons and icon of the Windows style bits the launcher uses: Yes and
// No, or OK alone; error, exclamation or information. A Yes/No box cannot be
// dismissed by Escape or by the desktop's close, only by its buttons; a box
// with OK alone closes that way too, answering OK. The text can be selected
// and copied. Not here: the other button sets and icons (Cancel, Retry, the
// question mark), MB_HELP, the system-modal and foreground bits.
#include <vector>

#include "platform/linux/gtk/gtk_desktop.h"

namespace launcher::gtk {
namespace {

struct Button {
    const char* label;
    int answer;
};

std::vector<Button> buttons_of(int style) {
    if ((style & mb::buttons_mask) == mb::yes_no) return {{"_Oui", answer::yes}, {"_Non", answer::no}};
    return {{"OK", answer::ok}};
}

GtkMessageType type_of(int style) {
    switch (style & mb::icon_mask) {
        case mb::icon_error: return GTK_MESSAGE_ERROR;
        case mb::icon_exclamation: return GTK_MESSAGE_WARNING;
        case mb::icon_information: return GTK_MESSAGE_INFO;
        default: return GTK_MESSAGE_OTHER;
    }
}

const char* icon_name_of(GtkMessageType type) {
    switch (type) {
        case GTK_MESSAGE_ERROR: return "dialog-error";
        case GTK_MESSAGE_WARNING: return "dialog-warning";
        case GTK_MESSAGE_INFO: return "dialog-information";
        default: return nullptr;
    }
}

// GTK 3 no longer draws the kind's icon by itself; a Windows user reads the
// kind of a box from it.
GtkWidget* new_dialog(GtkWindow* parent, GtkMessageType type, const std::string& text) {
    GtkWidget* dialog =
        gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", text.c_str());
    if (const char* name = icon_name_of(type)) {
        GtkWidget* image = gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), image);
        G_GNUC_END_IGNORE_DEPRECATIONS
        gtk_widget_show(image);
    }
    return dialog;
}

gboolean refuse_close(GtkWidget*, GdkEvent*, gpointer) { return TRUE; }

// The labels of the message can be selected and copied, but the keyboard
// starts on the default button, not in the text.
void selectable_text(GtkMessageDialog* dialog) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(dialog)));
    for (GList* c = children; c; c = c->next)
        if (GTK_IS_LABEL(c->data)) gtk_label_set_selectable(GTK_LABEL(c->data), TRUE);
    g_list_free(children);
}

// Runs the dialog until one of `buttons` answers; `escape` is the answer of
// Escape and of the close button, 0 when they must do nothing.
int run_dialog(GtkWidget* dialog, GtkWindow* parent, const std::string& title,
               const std::vector<Button>& buttons, std::size_t default_index, int escape) {
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    if (parent) {
        gtk_window_set_transient_for(GTK_WINDOW(dialog), parent);
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER_ON_PARENT);
    } else {
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
    }
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    for (const Button& b : buttons) {
        GtkWidget* button = gtk_dialog_add_button(GTK_DIALOG(dialog), b.label, b.answer);
        gtk_button_set_use_underline(GTK_BUTTON(button), TRUE);
    }
    const int default_answer = buttons[default_index].answer;
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), default_answer);
    if (escape == 0) {
        gtk_window_set_deletable(GTK_WINDOW(dialog), FALSE);
        g_signal_connect(dialog, "delete-event", G_CALLBACK(refuse_close), nullptr);
    }
    selectable_text(GTK_MESSAGE_DIALOG(dialog));
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), default_answer));

    int answer_given = 0;
    while (answer_given == 0) {
        const int response = gtk_dialog_run(GTK_DIALOG(dialog));
        for (const Button& b : buttons)
            if (response == b.answer) answer_given = b.answer;
        if (answer_given == 0 && response == GTK_RESPONSE_DELETE_EVENT) answer_given = escape;
    }
    gtk_widget_destroy(dialog);
    return answer_given;
}

}  // namespace

int GtkDesktop::message_box(const std::string& text, int style, const std::string& title) {
    const std::vector<Button> buttons = buttons_of(style);
    std::size_t default_index = static_cast<std::size_t>((style & mb::default_mask) >> 8);
    if (default_index >= buttons.size()) default_index = 0;
    const int escape = buttons.size() == 1 ? buttons[0].answer : 0;

    // The owner only once it is on screen: a box at load stands alone.
    GtkWindow* owner = shown_ ? GTK_WINDOW(window_) : nullptr;
    GtkWidget* dialog = new_dialog(owner, type_of(style), text);
    return run_dialog(dialog, owner, title, buttons, default_index, escape);
}

}  // namespace launcher::gtk
