// The chooser's handlers, driven as a user drives them: mouse moves and
// clicks at window pixels, through the stacking and routing of the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "record_files.h"
#include "scripted_platform.h"
#include "texts.h"

using namespace launcher;
using namespace launcher::testing;

namespace {

// Places in window pixels, normal layout at 96 dpi.
struct Spot {
    int x, y;
};
constexpr Spot start_panel{300, 250};
constexpr Spot above_band{300, 150};  // the start panel above an open overlay
constexpr Spot back_button{40, 140};
constexpr Spot back_over_quit{40, 170};
constexpr Spot quit_zone{40, 200};
constexpr Spot windows_xp{150, 293};
constexpr Spot windows_vista{150, 332};
constexpr Spot windows_7{150, 370};
constexpr Spot windows_8{150, 410};
constexpr Spot windows_10{150, 450};
constexpr Spot display_help_link{455, 455};
constexpr Spot label9{5, 5};
constexpr Spot vista_marker{50, 330};
// Inside an open panel, which lies from row 174.
constexpr Spot seven_link{300, 300};
constexpr Spot seven_validate{515, 445};
constexpr Spot vista_link_1{80, 270};
constexpr Spot vista_link_2{490, 380};
constexpr Spot vista_validate{550, 455};
constexpr Spot panel_background{300, 200};

std::string record(const std::string& text, std::size_t length) { return string_record(text, length); }

struct Chooser : Harness {
    Chooser() { EXPECT_FALSE(start()); }
    bool move(Spot s) { return Harness::move(s.x, s.y); }
    bool click(Spot s) { return Harness::click(s.x, s.y); }
    std::vector<std::string> markers_shown() {
        std::vector<std::string> shown;
        for (const char* m : {"Image1", "Image2", "Image3", "Image4", "Image5"})
            if (window().visible(m)) shown.push_back(m);
        return shown;
    }
    // The empty marker of the first start is still there, and no choice file.
    bool files_untouched() {
        return file_exists(marker_file_name) && read_file(marker_file_name).empty() && !file_exists(choice_file_name);
    }
};

// A prompt from its pieces, each with the line feeds that follow it.
std::string pieces(std::initializer_list<std::pair<const char*, int>> parts) {
    std::string text;
    for (const auto& [piece, line_feeds] : parts) text += piece + std::string(static_cast<std::size_t>(line_feeds), '\n');
    return text;
}

const char* const attention =
    "ATTENTION : Avez-vous suivi la procédure et relancé votre ordinateur avant de cliquer sur ce bouton ? La "
    "fenêtre qui vous explique la procédure à suivre pour faire fonctionner ce programme sous";
const char* const after_version =
    " ne s'affiche qu'une seule fois. Si vous cliquez sur l'icone 'Valider', cela signifie que vous avez suivi la "
    "procédure décrite, et que vous souhaitez maintenant lancer le logiciel. Si un message d'erreur survient, cela "
    "indique que la procédure n'a pas été correctement effectuée, et vous devrez recommencer.";

std::string compatibility_prompt(const char* version) {
    return pieces({{(std::string("TRES IMPORTANT, pour faire fonctionner le logiciel sous ") + version +
                     ", appliquez ce qui suit :")
                        .c_str(),
                    2},
                   {"> Cliquez avec le bouton droit sur l'icône du logiciel sur le bureau (l'image de fond de windows).", 2},
                   {"> Dans le menu qui apparaît, cliquez sur [Propriété].", 2},
                   {"> Cliquez sur l'onglet [Compatibilité].", 2},
                   {"> Cochez IMPERATIVEMENT la case [Executer ce programme en tant qu'administrateur], auquel cas des "
                    "erreurs importantes apparaîtront.",
                    2},
                   {"> Cliquez ensuite sur [OK] pour valider.", 2},
                   {"> Relancez le logiciel.", 2},
                   {"Une fois que vous aurez procédé à ces changements, veuillez revenir ici et cliquer sur [Oui] :", 0}});
}

const std::string xp_prompt =
    pieces({{"ATTENTION : Si vous utilisez Windows XP, aucune procédure n'est", 1},
            {"nécessaire pour faire fonctionner le logiciel, mais si vous utilisez", 1},
            {"Windows Vista, 7, 8 ou 10, vous devez cliquer sur les icônes appropriées.", 2},
            {"Veuillez confirmer que votre système est bien Windows XP :", 0}});
const std::string vista_prompt =
    pieces({{(std::string(attention) + " Windows Vista" + after_version).c_str(), 2}, {"Souhaitez-vous continuer ?", 0}});
const std::string seven_prompt = pieces(
    {{attention, 1}, {(std::string("Windows 7") + after_version).c_str(), 2}, {"Souhaitez-vous continuer ?", 0}});
const std::string eight_prompt = compatibility_prompt("Windows 8/8.1");
const std::string ten_prompt = compatibility_prompt("Windows 10");

const char* const user_accounts_failure =
    "Pour une raison inconnue, la fenêtre des comptes d'utilisateurs ne s'est pas lancée. Veuillez procéder "
    "manuellement, en cliquant sur l'icône 'Comptes d'utilisateurs' dans le panneau de configuration.";
const char* const security_center_failure =
    "Pour une raison inconnue, la fenêtre du centre de sécurité ne s'est pas lancée. Veuillez procéder "
    "manuellement, en cliquant sur l'icône 'Centre de sécurité' dans le panneau de configuration.";

}  // namespace

TEST(Handlers, WindowsSevenFromHoverToHandOff) {
    Chooser c;
    ASSERT_FALSE(c.move(windows_7));
    EXPECT_EQ(c.markers_shown(), std::vector<std::string>{"Image3"});
    ASSERT_FALSE(c.click(windows_7));
    EXPECT_TRUE(c.window().visible("FenSeven"));
    EXPECT_EQ(c.window()["FenSeven"].left, 0);
    EXPECT_EQ(c.window()["FenSeven"].top, 2610);

    ASSERT_FALSE(c.move(seven_link));
    ASSERT_FALSE(c.click(seven_link));
    ASSERT_EQ(c.platform.starts.size(), 1u);
    EXPECT_EQ(c.platform.starts[0].command_line, "rundll32.exe shell32.dll,Control_RunDLL nusrmgr.cpl");
    EXPECT_EQ(c.platform.starts[0].window_state, window_state::show_minimized);
    EXPECT_TRUE(c.platform.boxes.empty());

    c.platform.answers = {answer::no};
    ASSERT_FALSE(c.click(seven_validate));
    ASSERT_EQ(c.platform.boxes.size(), 1u);
    EXPECT_TRUE(c.window().visible("FenSeven"));
    EXPECT_TRUE(c.files_untouched());

    c.platform.answers = {answer::yes};
    EXPECT_TRUE(c.click(seven_validate));
    ASSERT_EQ(c.platform.boxes.size(), 2u);
    EXPECT_EQ(c.platform.boxes[1].title, "Avertissement");
    EXPECT_EQ(c.platform.boxes[1].style, 308);
    EXPECT_EQ(read_file(choice_file_name), record("Windows 7", 100) + record("W7", 100));
    EXPECT_EQ(read_file(marker_file_name), record("1", 10));
    ASSERT_EQ(c.platform.starts.size(), 2u);
    EXPECT_EQ(c.platform.starts[1].command_line, "Lancement.exe");
    EXPECT_EQ(c.platform.starts[1].window_state, window_state::show_normal);
    EXPECT_EQ(c.platform.pumps, 1);
    EXPECT_FALSE(c.platform.fatal.has_value());
}

TEST(Handlers, EachConfirmationAsksItsQuestionAndRecordsItsChoice) {
    struct Case {
        const char* version;
        const char* opens;  // the panel to open first, if any
        Spot trigger;
        int style;
        const char* title;
        std::string prompt;
        const char* display_name;
        const char* os_code;
    };
    const Case cases[] = {
        {"XP", nullptr, windows_xp, 308, "Avertissement", xp_prompt, "Windows XP", "XP"},
        {"Vista", "vista", vista_validate, 308, "Avertissement", vista_prompt, "Windows Vista", "Vista"},
        {"7", "seven", seven_validate, 308, "Avertissement", seven_prompt, "Windows 7", "W7"},
        {"8", nullptr, windows_8, 324, "Information", eight_prompt, "Windows 8", "W8"},
        {"10", nullptr, windows_10, 324, "Information", ten_prompt, "Windows 10", "W10"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        Chooser c;
        if (k.opens) {
            ASSERT_FALSE(c.click(std::string(k.opens) == "vista" ? windows_vista : windows_7));
        }
        // No, twice: nothing written, the window as it was, the question asked again.
        for (int i = 0; i < 2; ++i) {
            c.platform.answers = {answer::no};
            ASSERT_FALSE(c.click(k.trigger));
            EXPECT_TRUE(c.files_untouched());
            EXPECT_TRUE(c.platform.starts.empty());
        }
        if (k.opens) {
            EXPECT_TRUE(c.window().visible(std::string(k.opens) == "vista" ? "FenVista" : "FenSeven"));
        }
        c.platform.answers = {answer::yes};
        EXPECT_TRUE(c.click(k.trigger));
        ASSERT_EQ(c.platform.boxes.size(), 3u);
        for (const ShownBox& b : c.platform.boxes) {
            EXPECT_EQ(b.text, k.prompt);
            EXPECT_EQ(b.style, k.style);
            EXPECT_EQ(b.title, k.title);
        }
        EXPECT_EQ(read_file(choice_file_name), record(k.display_name, 100) + record(k.os_code, 100));
        EXPECT_EQ(read_file(marker_file_name), record("1", 10));
        ASSERT_EQ(c.platform.starts.size(), 1u);
        EXPECT_EQ(c.platform.starts[0].command_line, "Lancement.exe");
    }
}

// Every prompt fits what a message box shows whole: 586 characters in 15 lines.
TEST(Handlers, PromptsFitAMessageBox) {
    for (const std::string& prompt : {xp_prompt, vista_prompt, seven_prompt, eight_prompt, ten_prompt}) {
        const auto characters = std::count_if(prompt.begin(), prompt.end(), [](char ch) {
            return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
        });
        EXPECT_LE(characters, 586);
        EXPECT_LE(std::count(prompt.begin(), prompt.end(), '\n') + 1, 15);
    }
}

TEST(Handlers, AnyAnswerButYesIsNo) {
    for (int answer_given : {answer::no, answer::ok, 2, 0}) {
        Chooser c;
        c.platform.answers = {answer_given};
        EXPECT_FALSE(c.click(windows_xp));
        EXPECT_TRUE(c.files_untouched());
    }
}

TEST(Handlers, BackButtonClosesOneOverlayThenEnds) {
    const std::pair<Spot, const char*> overlays[] = {
        {display_help_link, "Image7"}, {windows_vista, "FenVista"}, {windows_7, "FenSeven"}};
    for (const auto& [opener, overlay] : overlays) {
        SCOPED_TRACE(overlay);
        Chooser c;
        for (int round = 0; round < 2; ++round) {  // opened again: the same place
            ASSERT_FALSE(c.click(opener));
            EXPECT_TRUE(c.window().visible(overlay));
            EXPECT_EQ(c.window()[overlay].left, 0);
            EXPECT_EQ(c.window()[overlay].top, 2610);
            ASSERT_FALSE(c.click(back_button));
            EXPECT_FALSE(c.window().visible(overlay));
        }
        EXPECT_TRUE(c.click(back_button));
        EXPECT_TRUE(c.platform.boxes.empty());
        EXPECT_TRUE(c.files_untouched());
    }
}

TEST(Handlers, BackButtonHidesTheFirstOfTwoVisibleOverlays) {
    Chooser c;
    // Each opened by its click and closed again, then all three shown at
    // once, which no click reaches.
    for (Spot opener : {windows_7, windows_vista, display_help_link}) {
        ASSERT_FALSE(c.click(opener));
        ASSERT_FALSE(c.click(back_button));
    }
    for (const char* overlay : {"Image7", "FenVista", "FenSeven"}) c.window().set_visible(overlay, true);
    ASSERT_FALSE(c.click(back_button));
    EXPECT_FALSE(c.window().visible("Image7"));
    EXPECT_TRUE(c.window().visible("FenVista"));
    ASSERT_FALSE(c.click(back_button));
    EXPECT_FALSE(c.window().visible("FenVista"));
    EXPECT_TRUE(c.window().visible("FenSeven"));
}

TEST(Handlers, OpenOverlayCoversTheZonesBeneathIt) {
    for (Spot opener : {display_help_link, windows_vista, windows_7}) {
        Chooser c;
        ASSERT_FALSE(c.click(opener));
        c.window().clear_dirty();
        for (Spot covered : {windows_xp, windows_8, windows_10, display_help_link, quit_zone, Spot{40, 175}}) {
            ASSERT_FALSE(c.move(covered));
            EXPECT_EQ(c.platform.cursor, CursorKind::arrow) << covered.x << ", " << covered.y;
            ASSERT_FALSE(c.click(covered));
        }
        ASSERT_FALSE(c.move(label9));
        EXPECT_EQ(c.platform.cursor, CursorKind::coloured_hand);
        EXPECT_TRUE(c.platform.boxes.empty());
        EXPECT_TRUE(c.markers_shown().empty());
        EXPECT_EQ(c.window()["Label5"].tooltip, "");
        EXPECT_EQ(c.window().visible("Image7") + c.window().visible("FenVista") + c.window().visible("FenSeven"), 1);
    }
}

TEST(Handlers, QuitZonesEndAtOnce) {
    {
        Chooser c;
        EXPECT_TRUE(c.click(quit_zone));
        EXPECT_TRUE(c.platform.boxes.empty());
        EXPECT_TRUE(c.files_untouched());
    }
    {
        Chooser c;  // the band where the back button lies over the quit zone: the back button's
        ASSERT_FALSE(c.click(windows_7));
        EXPECT_FALSE(c.click(back_over_quit));
        EXPECT_FALSE(c.window().visible("FenSeven"));
    }
    {
        Harness h;
        h.platform.screen = {15360, 11520};
        ASSERT_FALSE(h.start());
        for (Spot nothing : {back_button, label9, quit_zone, windows_xp, Spot{480, 240}, Spot{528, 390}})
            ASSERT_FALSE(h.click(nothing.x, nothing.y));
        EXPECT_TRUE(h.click(560, 390));
        EXPECT_FALSE(file_exists(marker_file_name));
    }
}

TEST(Handlers, LinksStartTheirApplet) {
    struct Case {
        const char* panel;
        Spot link;
        const char* command;
        const char* failure;
    };
    const Case cases[] = {
        {"vista", vista_link_1, "rundll32.exe shell32.dll,Control_RunDLL nusrmgr.cpl", user_accounts_failure},
        {"vista", vista_link_2, "rundll32.exe shell32.dll,Control_RunDLL wscui.cpl", security_center_failure},
        {"seven", seven_link, "rundll32.exe shell32.dll,Control_RunDLL nusrmgr.cpl", user_accounts_failure},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.command);
        Chooser c;
        ASSERT_FALSE(c.click(std::string(k.panel) == "vista" ? windows_vista : windows_7));
        ASSERT_FALSE(c.click(k.link));
        ASSERT_FALSE(c.click(k.link));
        ASSERT_EQ(c.platform.starts.size(), 2u);  // two clicks, two starts
        EXPECT_EQ(c.platform.starts[1].command_line, k.command);
        EXPECT_EQ(c.platform.starts[1].window_state, window_state::show_minimized);
        EXPECT_TRUE(c.platform.boxes.empty());
        EXPECT_TRUE(c.files_untouched());
    }
}

// Two clicks on a link with each call failing in turn, and again with the
// first start failing, each time with the system's failure, out of memory
// and a fault of the program: a start that fails brings the information box,
// a box that fails is passed over, a start that works after a failure shows
// nothing; no failure reaches the fatal error box and no file is touched.
TEST(Handlers, LinkCallsFailingInTurn) {
    struct Case {
        Spot panel;
        Spot link;
        const char* failure;
    };
    const Case cases[] = {
        {windows_vista, vista_link_1, user_accounts_failure},
        {windows_vista, vista_link_2, security_center_failure},
        {windows_7, seven_link, user_accounts_failure},
    };
    using Fault = ScriptedPlatform::Fault;
    const std::pair<Fault, const char*> faults[] = {
        {Fault::failure, "the system's failure"}, {Fault::out_of_memory, "out of memory"}, {Fault::other, "a fault"}};
    for (const auto& [fault, fault_name] : faults) {
        for (const Case& k : cases) {
            SCOPED_TRACE(fault_name);
            SCOPED_TRACE(k.failure);
            for (const std::set<std::size_t>& first_start_fails : {std::set<std::size_t>{}, std::set<std::size_t>{1}}) {
                SCOPED_TRACE(first_start_fails.empty() ? "clean" : "the first start failing");
                each_call_failing(
                    [&](Harness& h) {
                        h.platform.failing_with = fault;
                        ASSERT_FALSE(h.start());
                        ASSERT_FALSE(h.click(k.panel.x, k.panel.y));
                    },
                    [&](Harness& h) { return h.click(k.link.x, k.link.y) || h.click(k.link.x, k.link.y); },
                    [&](const FaultRun& r) {
                        const ScriptedPlatform& p = r.h.platform;
                        EXPECT_FALSE(r.ended);
                        EXPECT_FALSE(p.fatal.has_value());
                        // Each start that fails is followed by its box; the boxes
                        // shown are those that did not fail.
                        std::size_t failed_starts = 0, shown = 0;
                        for (std::size_t i = 0; i < p.calls.size(); ++i) {
                            const PlatformCall& call = p.calls[i];
                            const bool fails = p.failing_calls.count(i + 1) != 0;
                            if (call.kind == Call::start) {
                                EXPECT_EQ(call.on, "rundll32.exe");
                                if (!fails) continue;
                                ++failed_starts;
                                ASSERT_LT(i + 1, p.calls.size());
                                EXPECT_EQ(p.calls[i + 1], (PlatformCall{Call::box, "Erreur inconnue"}));
                            } else {
                                ASSERT_EQ(call.kind, Call::box) << to_string(call);  // no file call
                                if (!fails) ++shown;
                            }
                        }
                        EXPECT_EQ(p.starts.size(), 2 - failed_starts);
                        ASSERT_EQ(p.boxes.size(), shown);
                        for (const ShownBox& b : p.boxes) {
                            EXPECT_EQ(b.text, k.failure);
                            EXPECT_EQ(b.style, 320);
                            EXPECT_EQ(b.title, "Erreur inconnue");
                        }
                        if (!r.failed() && first_start_fails.empty()) {
                            EXPECT_EQ(p.calls.size(), 2u);
                        }
                        EXPECT_TRUE(r.h.window().visible(k.panel.y == windows_7.y ? "FenSeven" : "FenVista"));
                        EXPECT_TRUE(file_exists(marker_file_name) && read_file(marker_file_name).empty());
                        EXPECT_FALSE(file_exists(choice_file_name));
                    },
                    first_start_fails);
            }
        }
    }
}

TEST(Handlers, HoverShowsExactlyOneMarkerOverAVersionLine) {
    Chooser c;
    EXPECT_TRUE(c.markers_shown().empty());
    const std::pair<Spot, const char*> lines[] = {{windows_xp, "Image1"},     {windows_vista, "Image2"},
                                                  {windows_7, "Image3"},      {windows_8, "Image4"},
                                                  {windows_10, "Image5"},     {windows_xp, "Image1"},
                                                  {windows_10, "Image5"}};
    for (const auto& [spot, marker] : lines) {
        ASSERT_FALSE(c.move(spot));
        EXPECT_EQ(c.markers_shown(), std::vector<std::string>{marker});
    }
    for (int strip_row : {312, 351, 390, 429}) {  // the strips of start panel between the lines
        ASSERT_FALSE(c.move(windows_7));
        ASSERT_FALSE(c.move(Spot{150, strip_row}));
        EXPECT_TRUE(c.markers_shown().empty()) << strip_row;
    }

    // Left of the Vista line the pointer lands on its marker, which keeps showing.
    ASSERT_FALSE(c.move(windows_vista));
    ASSERT_FALSE(c.move(vista_marker));
    EXPECT_EQ(c.markers_shown(), std::vector<std::string>{"Image2"});
    ASSERT_FALSE(c.move(Spot{20, 330}));
    EXPECT_TRUE(c.markers_shown().empty());
}

namespace {

// What the hover handlers write: the five markers, the pictures of the back
// and validate buttons, the tooltips of the link zones and the quit zone.
using HoverState = std::map<std::string, std::string>;

HoverState hover_state(LauncherWindow& w) {
    HoverState state;
    for (const char* m : {"Image1", "Image2", "Image3", "Image4", "Image5"})
        state[m] = w.visible(m) ? "shown" : "hidden";
    for (const char* b : {"Image6", "Image10", "Image13"}) {
        const std::optional<PictureId> p = w.picture_of(b);
        state[b] = !p                              ? "none"
                   : *p == PictureId::back         ? "back"
                   : *p == PictureId::back_hover   ? "back hover"
                   : *p == PictureId::validate     ? "validate"
                   : *p == PictureId::validate_hover ? "validate hover"
                                                     : "another picture";
    }
    for (const char* l : {"Label7", "Label1", "Label2", "Label5"}) state[l] = "tooltip '" + w[l].tooltip + "'";
    return state;
}

// Puts one property of the hover state at a value.
void set_hover(LauncherWindow& w, const std::string& property, const std::string& value) {
    const std::map<std::string, PictureId> pictures = {{"back", PictureId::back},
                                                       {"back hover", PictureId::back_hover},
                                                       {"validate", PictureId::validate},
                                                       {"validate hover", PictureId::validate_hover}};
    if (value == "shown" || value == "hidden")
        w.set_visible(property, value == "shown");
    else if (pictures.count(value))
        w.set_picture(property, pictures.at(value));
    else
        w.set_tooltip(property, value.substr(9, value.size() - 10));  // tooltip '...'
}

// The value a property is set to before the move, so that the move writing it shows.
std::string opposite(const std::string& value) {
    if (value == "shown") return "hidden";
    if (value == "hidden") return "shown";
    if (value == "back") return "back hover";
    if (value == "back hover") return "back";
    if (value == "validate") return "validate hover";
    if (value == "validate hover") return "validate";
    return "tooltip ''";
}

}  // namespace

TEST(Handlers, HoverTableOneMoveOverEachControl) {
    struct Row {
        const char* control;
        std::optional<Spot> opener;  // the zone whose click opens the overlay the control is on
        Spot at;
        HoverState writes;
    };
    const HoverState no_marker = {
        {"Image1", "hidden"}, {"Image2", "hidden"}, {"Image3", "hidden"}, {"Image4", "hidden"}, {"Image5", "hidden"}};
    auto only_marker = [&](const char* shown) {
        HoverState s = no_marker;
        s[shown] = "shown";
        return s;
    };
    auto with = [](HoverState s, const HoverState& more) {
        s.insert(more.begin(), more.end());
        return s;
    };
    const Row rows[] = {
        {"FenStart", std::nullopt, start_panel,
         with(no_marker, {{"Image6", "back"}, {"Image10", "validate"}, {"Image13", "validate"}})},
        {"FenSeven", windows_7, panel_background, {{"Image13", "validate"}, {"Image6", "back"}}},
        {"FenVista", windows_vista, panel_background, {{"Image10", "validate"}, {"Image6", "back"}}},
        {"Image7", display_help_link, Spot{300, 300}, {{"Image6", "back"}}},
        {"Image6", std::nullopt, back_button, {{"Image6", "back hover"}}},
        {"Image10", windows_vista, vista_validate, {{"Image10", "validate hover"}}},
        {"Image13", windows_7, seven_validate, {{"Image13", "validate hover"}}},
        {"LabelXP", std::nullopt, windows_xp, only_marker("Image1")},
        {"LabelVista", std::nullopt, windows_vista, only_marker("Image2")},
        {"LabelSeven", std::nullopt, windows_7, only_marker("Image3")},
        {"LabelWindows8", std::nullopt, windows_8, only_marker("Image4")},
        {"Label10", std::nullopt, windows_10, only_marker("Image5")},
        {"Label7", windows_7, seven_link, {{"Label7", "tooltip ' Cliquez ici '"}}},
        {"Label1", windows_vista, vista_link_1, {{"Label1", "tooltip ' Cliquez ici '"}}},
        {"Label2", windows_vista, vista_link_2, {{"Label2", "tooltip ' Cliquez ici '"}}},
        {"Label5", std::nullopt, quit_zone, {{"Label5", "tooltip ' Quitter '"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        Chooser c;
        if (row.opener) {
            ASSERT_FALSE(c.click(*row.opener));
        }
        ASSERT_EQ(c.at(row.at.x, row.at.y), row.control);
        // Every marker shown and every button in hover, then each property
        // the row writes at the other value than the one it writes.
        LauncherWindow& w = c.window();
        for (const char* m : {"Image1", "Image2", "Image3", "Image4", "Image5"}) set_hover(w, m, "shown");
        set_hover(w, "Image6", "back hover");
        set_hover(w, "Image10", "validate hover");
        set_hover(w, "Image13", "validate hover");
        for (const auto& [property, value] : row.writes) set_hover(w, property, opposite(value));
        const HoverState before = hover_state(w);

        ASSERT_FALSE(c.move(row.at));
        HoverState expected = before;
        for (const auto& [property, value] : row.writes) expected[property] = value;
        EXPECT_EQ(hover_state(w), expected);
    }
}

// From the back button straight down onto the quit zone the hover picture
// stays; the start panel undoes it.
TEST(Handlers, BackButtonKeepsItsHoverOverTheQuitZone) {
    Chooser c;
    ASSERT_FALSE(c.move(back_button));
    EXPECT_EQ(c.window().picture_of("Image6"), PictureId::back_hover);
    ASSERT_FALSE(c.move(quit_zone));
    EXPECT_EQ(c.window().picture_of("Image6"), PictureId::back_hover);
    EXPECT_EQ(c.platform.tooltip, " Quitter ");
    ASSERT_FALSE(c.move(back_button));
    EXPECT_EQ(c.window().picture_of("Image6"), PictureId::back_hover);
    ASSERT_FALSE(c.move(start_panel));
    EXPECT_EQ(c.window().picture_of("Image6"), PictureId::back);
}

TEST(Handlers, MarkerShowsAgainWhenItsPanelIsClosedFromTheBackButton) {
    Chooser c;
    ASSERT_FALSE(c.move(windows_7));
    ASSERT_FALSE(c.click(windows_7));
    ASSERT_FALSE(c.move(Spot{40, 180}));  // the panel, right below the back button
    ASSERT_FALSE(c.move(back_button));
    ASSERT_FALSE(c.click(back_button));
    EXPECT_EQ(c.markers_shown(), std::vector<std::string>{"Image3"});
    ASSERT_FALSE(c.move(start_panel));
    EXPECT_TRUE(c.markers_shown().empty());

    // Over the start panel above the panel on the way: the marker is gone by then.
    ASSERT_FALSE(c.move(windows_7));
    ASSERT_FALSE(c.click(windows_7));
    ASSERT_FALSE(c.move(above_band));
    ASSERT_FALSE(c.click(back_button));
    EXPECT_TRUE(c.markers_shown().empty());
}

TEST(Handlers, TooltipsFromTheFirstMoveOn) {
    Chooser c;
    EXPECT_EQ(c.platform.tooltip, "");
    ASSERT_FALSE(c.move(quit_zone));
    EXPECT_EQ(c.platform.tooltip, " Quitter ");
    EXPECT_EQ(c.platform.tooltip_area, (PixelRect{17, 162, 58, 56}));
    ASSERT_FALSE(c.move(start_panel));
    EXPECT_EQ(c.platform.tooltip, "");
    ASSERT_FALSE(c.move(quit_zone));
    EXPECT_EQ(c.platform.tooltip, " Quitter ");
    for (Spot no_tip : {windows_xp, display_help_link, label9, back_button}) {
        ASSERT_FALSE(c.move(no_tip));
        EXPECT_EQ(c.platform.tooltip, "");
    }
    ASSERT_FALSE(c.click(windows_vista));
    for (Spot link : {vista_link_1, vista_link_2}) {
        ASSERT_FALSE(c.move(link));
        EXPECT_EQ(c.platform.tooltip, " Cliquez ici ");
    }
    ASSERT_FALSE(c.click(back_button));
    ASSERT_FALSE(c.click(windows_7));
    ASSERT_FALSE(c.move(seven_link));
    EXPECT_EQ(c.platform.tooltip, " Cliquez ici ");
    EXPECT_EQ(c.platform.tooltip_area, (PixelRect{261, 294, 90, 24}));
    ASSERT_FALSE(c.move(seven_validate));
    EXPECT_EQ(c.platform.tooltip, "");
}

TEST(Handlers, NothingChangesInTheNoticeLayout) {
    Harness h;
    h.platform.screen = {15360, 11520};
    ASSERT_FALSE(h.start());
    const int presents = h.platform.presents;
    for (int y = 0; y < 400; y += 5)
        for (int x = 0; x < 600; x += 5) ASSERT_FALSE(h.move(x, y));
    EXPECT_EQ(h.platform.presents, presents);
    for (const char* name : {"Image1", "Image2", "Image3", "Image4", "Image5"}) EXPECT_FALSE(h.window().visible(name));
    EXPECT_EQ(h.window().picture_of("Image6"), PictureId::back);
    EXPECT_EQ(h.platform.tooltip, "");
}

TEST(Handlers, MoveRepaintsOnlyWhatChanged) {
    Chooser c;
    const int presents = c.platform.presents;
    ASSERT_FALSE(c.move(start_panel));
    ASSERT_FALSE(c.move(Spot{310, 260}));
    EXPECT_EQ(c.platform.presents, presents);
    ASSERT_FALSE(c.move(windows_xp));
    EXPECT_EQ(c.platform.presents, presents + 1);
}

TEST(Handlers, AClickIsAPressAndAReleaseOverTheSameControl) {
    struct Case {
        const char* what;
        Spot down, up;
        bool ends;
        int boxes;
    };
    const Case cases[] = {
        {"down on a version line, up on the quit zone", windows_xp, quit_zone, false, 0},
        {"down on the quit zone, up on a version line", quit_zone, windows_xp, false, 0},
        {"down and up on the quit zone", quit_zone, quit_zone, true, 0},
        {"down and up on one version line, at two places", windows_xp, Spot{220, 305}, false, 1},
        {"down on the back button, up on the start panel", back_button, start_panel, false, 0},
        {"up outside the window", quit_zone, Spot{700, 200}, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Chooser c;
        ASSERT_FALSE(runs_to_end([&] { c.app->press(k.down.x, k.down.y); }));
        EXPECT_EQ(runs_to_end([&] { c.app->release(k.up.x, k.up.y); }), k.ends);
        EXPECT_EQ(c.platform.boxes.size(), static_cast<std::size_t>(k.boxes));
    }
}

TEST(Handlers, LeavingWithoutAChoiceShowsTheChooserAgainInThatDirectoryOnly) {
    TempDir first;
    {
        ScriptedPlatform p;
        Launcher app(p);
        ASSERT_FALSE(runs_to_end([&] { app.start(); }));
        EXPECT_TRUE(runs_to_end([&] { click(app, quit_zone.x, quit_zone.y); }));
        EXPECT_TRUE(file_exists(marker_file_name));
        EXPECT_EQ(read_file(marker_file_name), "");
    }
    {
        ScriptedPlatform p;  // the next start: the chooser again
        Launcher app(p);
        ASSERT_FALSE(runs_to_end([&] { app.start(); }));
        p.answers = {answer::yes};
        EXPECT_TRUE(runs_to_end([&] { click(app, windows_xp.x, windows_xp.y); }));
        EXPECT_EQ(p.open_at_end, 0);
    }
    {
        ScriptedPlatform p;  // after a choice, the hand-off
        Launcher app(p);
        EXPECT_TRUE(runs_to_end([&] { app.start(); }));
        EXPECT_EQ(p.starts.size(), 1u);
        EXPECT_EQ(p.open_at_end, 0);
    }
    {
        TempDir elsewhere;  // another current directory knows nothing of it
        ScriptedPlatform p;
        Launcher app(p);
        ASSERT_FALSE(runs_to_end([&] { app.start(); }));
        EXPECT_TRUE(p.shown_at.has_value());
        EXPECT_TRUE(file_exists(marker_file_name));
        EXPECT_FALSE(file_exists(choice_file_name));
    }
}
