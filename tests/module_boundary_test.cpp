// The desktop's failures cross the boundary of a module with a C++ runtime
// of its own, as the Linux program's GTK module has: this program is linked
// as the launcher is (its own static C++ runtime and unwinder), and an
// exception thrown inside the module would end it. Each failure arrives as
// the same exception on this side.
#include <gtest/gtest.h>

#include <dlfcn.h>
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

}  // namespace

TEST(ModuleBoundary, EachFailureArrivesOnTheCallersSide) {
    launcher::Desktop& desktop = failing_desktop();
    try {
        desktop.message_box("text", 0, "title");
        ADD_FAILURE() << "no failure";
    } catch (const launcher::Failure& failure) {
        EXPECT_EQ(failure.number(), 12);
        EXPECT_STREQ(failure.what(), "Impossible d'allouer de la mémoire");
    }
    EXPECT_THROW(desktop.event_pump(), std::bad_alloc);
    EXPECT_THROW(desktop.run(), std::runtime_error);
    // A call after a failure starts clean.
    EXPECT_EQ(desktop.text_measure("four", {}).width, 4);
}
