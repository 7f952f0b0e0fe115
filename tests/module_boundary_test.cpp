// The desktop's failures cross the boundary of a module with a C++ runtime
// of its own, as the Linux program's GTK module has: this program is linked
// as the launcher is (its own static C++ runtime and unwinder), so what
// comes across is only what the boundary recorded, thrown again on this
// side. Each failure, the desktop's making included, arrives as the same
// exception, and an exception of the module's own arrives as one this side
// knows: every call runs inside the boundary.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <functional>
#include <new>
#include <stdexcept>

#include "platform/platform.h"

namespace {

launcher::Desktop& failing_desktop() {
    static launcher::Desktop* desktop = [] {
        void* module = ::dlopen(LAUNCHER_TEST_MODULE, RTLD_NOW | RTLD_LOCAL);
        if (!module) throw std::runtime_error(::dlerror());
        auto make = reinterpret_cast<launcher::Desktop* (*)()>(::dlsym(module, "make_failing_desktop"));
        return make();
    }();
    return *desktop;
}

struct NoSink final : launcher::EventSink {
    void mouse_move(int, int) override {}
    void press(int, int) override {}
    void release(int, int) override {}
    void capture_lost() override {}
    void close_requested() override {}
};

}  // namespace

TEST(ModuleBoundary, EachFailureArrivesOnTheCallersSide) {
    launcher::Desktop& desktop = failing_desktop();
    // The desktop is made by its first call, which runs out of memory.
    EXPECT_THROW(desktop.text_measure("four", {}), std::bad_alloc);
    // The next call makes it.
    EXPECT_EQ(desktop.text_measure("four", {}).width, 4);

    try {
        desktop.message_box("text", 0, "title");
        ADD_FAILURE() << "no failure";
    } catch (const launcher::Failure& failure) {
        EXPECT_EQ(failure.number(), 12);
        EXPECT_STREQ(failure.what(), "Impossible d'allouer de la mémoire");
    }
    EXPECT_THROW(desktop.event_pump(), std::bad_alloc);
    EXPECT_THROW(desktop.run(), std::runtime_error);
    EXPECT_THROW(desktop.text_measure("", {}), std::runtime_error);

    NoSink sink;
    const struct {
        const char* call;
        std::function<void()> make;
    } calls[] = {
        {"window_create", [&] { desktop.window_create({}, "Vista", sink); }},
        {"window_frame", [&] { desktop.window_frame(); }},
        {"window_present", [&] { desktop.window_present(); }},
        {"window_set_cursor", [&] { desktop.window_set_cursor(launcher::CursorKind::hand); }},
        {"window_set_tooltip", [&] { desktop.window_set_tooltip("tip", {}); }},
        {"text_draw", [&] { desktop.text_draw({}, {}, 0, 0, "text", {}, {}); }},
    };
    // Each call throws an exception of the module's own, which only the
    // boundary turns into one the program knows.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.call);
        try {
            c.make();
            ADD_FAILURE() << "no failure";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.call);
        } catch (...) {
            ADD_FAILURE() << "the module's own exception came through";
        }
    }
    // A call after a failure starts clean.
    EXPECT_EQ(desktop.text_measure("four", {}).width, 4);
}
