/* Preloaded into a GTK 3 program: ends it once its first frame has been
   drawn and the X server has it, so that the program's run time is its time
   to first frame. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <gdk/gdk.h>
#include <unistd.h>

void gdk_window_end_draw_frame(GdkWindow* window, GdkDrawingContext* context) {
    static void (*real)(GdkWindow*, GdkDrawingContext*);
    if (!real) real = (void (*)(GdkWindow*, GdkDrawingContext*))dlsym(RTLD_NEXT, "gdk_window_end_draw_frame");
    real(window, context);
    gdk_display_sync(gdk_window_get_display(window));
    _exit(0);
}
