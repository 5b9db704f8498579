// SPDX-License-Identifier: GPL-3.0-or-later
// Every text that playing together shows, in one place.
#pragma once

namespace netplay::texts {

inline constexpr const char* SERVER = "Server:";
inline constexpr const char* THIS_COMPUTER = "deze computer";
inline constexpr const char* NAME = "Naam:";
inline constexpr const char* COMPUTERS = "Tegenspelers";
inline constexpr const char* COMPUTERS_BUILT_IN = "gewoon";
inline constexpr const char* COMPUTERS_STRONG = "sterk";
inline constexpr const char* TIME = "Bedenktijd";
inline constexpr const char* TIME_LOWER = "bedenktijd";
inline constexpr const char* SECONDS = " s";
inline constexpr const char* CONNECTING = "Verbinden met de server\x85";
inline constexpr const char* STARTING_SERVER = "De server op deze computer start\x85";
inline constexpr const char* NEED_NAME = "Typ eerst je naam.";
inline constexpr const char* NEED_CODE = "Typ de code van de tafel naast Aanschuiven.";
inline constexpr const char* BAD_ADDRESS = "Dat is geen adres van een server.";
inline constexpr const char* GIVE_ADDRESS = "Geef je vrienden dit adres en de code: ";
inline constexpr const char* CODE = "Code van de tafel: ";
inline constexpr const char* FINGERPRINT = "Vingerafdruk van het certificaat:";
inline constexpr const char* COMPARE =
    "Vergelijk ze met die van de gastheer; klopt ze, druk dan nog eens.";
inline constexpr const char* WAIT_FOR_HOST = "Wachten tot de gastheer begint.";
inline constexpr const char* YOU_HOST = "Jij bent de gastheer: kies en begin als iedereen er is.";
inline constexpr const char* COME_BACK = "Je tafel wacht: druk op Aanschuiven om terug te keren.";
inline constexpr const char* GAME_OVER = "Het spel aan deze tafel is uit.";
inline constexpr const char* HOST_MARK = " (gastheer)";
inline constexpr const char* AWAY_MARK = " (weg: een computer speelt)";
inline constexpr const char* COMPUTER_MARK = " (computer)";
inline constexpr const char* OPEN_SEAT = "nog vrij";
inline constexpr const char* PLACES[4] = {"Onder: ", "Links: ", "Boven: ", "Rechts: "};
// On the table while a game is played there.
inline constexpr const char* THROW_AWAY = "Kies een kaart om weg te gooien: ";
inline constexpr const char* CHOOSE_TRUMP = "!!!!!!Kies Troef!!!!!!! ";
inline constexpr const char* LATE = "Te laat: een computer koos voor je.";
inline constexpr const char* AWAY = " is weg: een computer speelt voor ";
inline constexpr const char* LOST = "De verbinding met de tafel is weg.";

} // namespace netplay::texts
