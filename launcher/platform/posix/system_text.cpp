#include "platform/posix/system_text.h"

#include <clocale>
#include <cstring>
#include <libintl.h>

namespace launcher::posix {

void use_user_language() {
    static const bool taken = [] {
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        // The C library's messages in UTF-8, whatever the locale's own
        // character set: the catalogues hold them in UTF-8, so they never
        // pass through a Latin-1 locale's set, which lacks some of their
        // letters.
        bind_textdomain_codeset("libc", "UTF-8");
        return true;
    }();
    (void)taken;
}

std::string system_text(int number) {
    use_user_language();
    return std::strerror(number);
}

}  // namespace launcher::posix
