// The launcher's own French texts: the window's title, the tooltips, the form
// of the notice's resolution text, the prompts of the version confirmations,
// the failure texts of the control panel links and the fatal error box. Lines
// are separated by a single line feed, paragraphs by two.
#pragma once

#include <string>

#include "platform/platform.h"

namespace launcher::texts {

// The window's title; no title bar shows it.
inline constexpr const char* window_title = "Vista";

inline constexpr const char* link_tooltip = " Cliquez ici ";
inline constexpr const char* quit_tooltip = " Quitter ";

// The resolution text on the notice, "(1024 x 768)", from the two numbers as
// they are to be written. Built piece by piece: mingw's GCC 12 takes a chain
// of + over temporaries for an overlapping copy (a false -Wrestrict).
inline std::string resolution(const std::string& width, const std::string& height) {
    std::string text(1, '(');
    text += width;
    text += " x ";
    text += height;
    text += ')';
    return text;
}

inline constexpr const char* warning_title = "Avertissement";
inline constexpr const char* information_title = "Information";
inline constexpr const char* link_failure_title = "Erreur inconnue";

inline constexpr const char* prompt_windows_vista =
    "ATTENTION : Avez-vous suivi la procédure et relancé votre ordinateur avant de cliquer sur ce bouton ? "
    "La fenêtre qui vous explique la procédure à suivre pour faire fonctionner ce programme sous Windows Vista "
    "ne s'affiche qu'une seule fois. Si vous cliquez sur l'icone 'Valider', cela signifie que vous avez suivi "
    "la procédure décrite, et que vous souhaitez maintenant lancer le logiciel. Si un message d'erreur survient, "
    "cela indique que la procédure n'a pas été correctement effectuée, et vous devrez recommencer."
    "\n\n"
    "Souhaitez-vous continuer ?";

inline constexpr const char* prompt_windows_7 =
    "ATTENTION : Avez-vous suivi la procédure et relancé votre ordinateur avant de cliquer sur ce bouton ? "
    "La fenêtre qui vous explique la procédure à suivre pour faire fonctionner ce programme sous"
    "\n"
    "Windows 7 ne s'affiche qu'une seule fois. Si vous cliquez sur l'icone 'Valider', cela signifie que vous "
    "avez suivi la procédure décrite, et que vous souhaitez maintenant lancer le logiciel. Si un message "
    "d'erreur survient, cela indique que la procédure n'a pas été correctement effectuée, et vous devrez "
    "recommencer."
    "\n\n"
    "Souhaitez-vous continuer ?";

inline constexpr const char* prompt_windows_xp =
    "ATTENTION : Si vous utilisez Windows XP, aucune procédure n'est"
    "\n"
    "nécessaire pour faire fonctionner le logiciel, mais si vous utilisez"
    "\n"
    "Windows Vista, 7, 8 ou 10, vous devez cliquer sur les icônes appropriées."
    "\n\n"
    "Veuillez confirmer que votre système est bien Windows XP :";

#define LAUNCHER_COMPATIBILITY_STEPS                                                                         \
    "\n\n"                                                                                                    \
    "> Cliquez avec le bouton droit sur l'icône du logiciel sur le bureau (l'image de fond de windows)."      \
    "\n\n"                                                                                                    \
    "> Dans le menu qui apparaît, cliquez sur [Propriété]."                                                   \
    "\n\n"                                                                                                    \
    "> Cliquez sur l'onglet [Compatibilité]."                                                                 \
    "\n\n"                                                                                                    \
    "> Cochez IMPERATIVEMENT la case [Executer ce programme en tant qu'administrateur], auquel cas des "      \
    "erreurs importantes apparaîtront."                                                                       \
    "\n\n"                                                                                                    \
    "> Cliquez ensuite sur [OK] pour valider."                                                                \
    "\n\n"                                                                                                    \
    "> Relancez le logiciel."                                                                                 \
    "\n\n"                                                                                                    \
    "Une fois que vous aurez procédé à ces changements, veuillez revenir ici et cliquer sur [Oui] :"

inline constexpr const char* prompt_windows_10 =
    "TRES IMPORTANT, pour faire fonctionner le logiciel sous Windows 10, appliquez ce qui suit :"
    LAUNCHER_COMPATIBILITY_STEPS;

inline constexpr const char* prompt_windows_8 =
    "TRES IMPORTANT, pour faire fonctionner le logiciel sous Windows 8/8.1, appliquez ce qui suit :"
    LAUNCHER_COMPATIBILITY_STEPS;

#undef LAUNCHER_COMPATIBILITY_STEPS

inline constexpr const char* user_accounts_failure =
    "Pour une raison inconnue, la fenêtre des comptes d'utilisateurs ne s'est pas lancée. Veuillez procéder "
    "manuellement, en cliquant sur l'icône 'Comptes d'utilisateurs' dans le panneau de configuration.";

inline constexpr const char* security_center_failure =
    "Pour une raison inconnue, la fenêtre du centre de sécurité ne s'est pas lancée. Veuillez procéder "
    "manuellement, en cliquant sur l'icône 'Centre de sécurité' dans le panneau de configuration.";

// The fatal error box: the failure's number and the system's text, OK alone;
// the same on one line of standard error when no box can show.
inline constexpr const char* fatal_error_title = "Lanceur";
inline constexpr int fatal_error_style = mb::ok + mb::icon_error + mb::set_foreground;
inline constexpr const char* fatal_error_head = "Erreur d'exécution ";
inline std::string fatal_error_text(int number, const std::string& system_text) {
    return fatal_error_head + std::to_string(number) + " :\n\n" + system_text;
}

// Failures that come from no system call.
inline constexpr int out_of_memory_number = 7;
inline constexpr const char* out_of_memory = "Mémoire insuffisante";
inline constexpr int internal_error_number = 51;

// The system's text for an error number it has no words for.
inline std::string unknown_system_error(int number) { return "Erreur système " + std::to_string(number); }

}  // namespace launcher::texts
