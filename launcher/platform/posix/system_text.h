// The system's own text for an error number, in the user's language.
//
// The messages follow the user's locale and come in UTF-8, as every text of
// the launcher is, whatever the locale's character set; numbers keep their
// "C" form. The locale is taken up only the first time it is needed, for a
// text or for the desktop, so that a start that only hands off to the main
// program does not pay for reading the locale files.
#pragma once

#include <string>

#include "platform/platform.h"

namespace launcher::posix {

// Takes up the user's messages and character set, once; the C library's
// messages then come in UTF-8.
void use_user_language();
// strerror's text, after use_user_language().
std::string system_text(int number);
// The Failure of an error number, with the system's text.
inline Failure failure(int number) { return Failure(number, system_text(number)); }

}  // namespace launcher::posix
