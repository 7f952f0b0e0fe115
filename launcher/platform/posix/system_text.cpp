#include "platform/posix/system_text.h"

#include <clocale>
#include <cstring>

namespace launcher::posix {

void use_user_language() {
    static const bool taken = [] {
        std::setlocale(LC_CTYPE, "");
        std::setlocale(LC_MESSAGES, "");
        return true;
    }();
    (void)taken;
}

std::string system_text(int number) {
    use_user_language();
    return std::strerror(number);
}

}  // namespace launcher::posix
