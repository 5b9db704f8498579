// SPDX-License-Identifier: GPL-3.0-or-later
// Module protocol: the messages of a table over the network, one JSON object per WebSocket text
// message, each naming its kind in "type". docs/protocol.md describes every message. A message
// names seats as its receiver sees the table: 0 is the receiver, 1 left, 2 across, 3 right.
// Parsing never trusts its input: whatever the bytes, it gives a message whose every field lies
// in its range, or the reason it refused them.
#pragma once

#include "game/records.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace net {

// The version of the protocol; a hello with another version is refused.
inline constexpr std::uint32_t PROTOCOL_VERSION = 1;
// The largest message a client may send, and the largest a server sends (a resumed table's
// state in one message).
inline constexpr std::size_t MAX_CLIENT_MESSAGE = 4096;
inline constexpr std::size_t MAX_SERVER_MESSAGE = 65536;
// A player's name: 1 to 16 characters of UTF-8, no control character.
inline constexpr std::size_t MAX_NAME_CHARS = 16;
// A table's code: this many characters of CODE_ALPHABET, which leaves out look-alikes.
inline constexpr std::size_t CODE_LENGTH = 6;
inline constexpr std::string_view CODE_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// A seat's token: the table's code, a dash and 43 characters of base64url (256 random bits).
inline constexpr std::size_t TOKEN_SECRET_LENGTH = 43;
inline constexpr std::size_t TOKEN_LENGTH = CODE_LENGTH + 1 + TOKEN_SECRET_LENGTH;
// The time a player has for a decision unless the host changes it, and its bounds, in seconds.
inline constexpr std::uint32_t DEFAULT_TIME_LIMIT = 60;
inline constexpr std::uint32_t MIN_TIME_LIMIT = 5;
inline constexpr std::uint32_t MAX_TIME_LIMIT = 600;
// The rows of a score sheet.
inline constexpr std::size_t SHEET_ROWS = 15;

// The kind of computer that takes an empty seat, a dropped seat and a late decision.
enum class Computers : std::uint8_t { BUILT_IN, STRONG };

// The decisions a seat is asked for.
enum class Decision : std::uint8_t { BID, TRUMP, GO_ON, THROW_AWAY, CARD };

// ---- client to server ----

enum class ClientType : std::uint8_t {
    HELLO,     // first message: the protocol version
    CREATE,    // a new table, with the creator as host at its first seat
    JOIN,      // a seat at the table with this code
    RESUME,    // the seat a token was given for, again
    CONFIGURE, // the host: the kind of computers and the time limit
    START,     // the host: the game begins, computers in the empty seats
    LEAVE,     // the seat goes to a computer; the token stays good
    ANSWER,    // a decision asked for
};

struct ClientMessage {
    ClientType type = ClientType::HELLO;
    std::uint32_t version = PROTOCOL_VERSION;     // HELLO
    std::string name;                             // CREATE, JOIN
    std::string code;                             // JOIN
    std::string token;                            // RESUME
    Computers computers = Computers::BUILT_IN;    // CONFIGURE
    std::uint32_t timeLimit = DEFAULT_TIME_LIMIT; // CONFIGURE, seconds
    // ANSWER: the question's id and the answer, in the field its decision reads.
    std::uint32_t id = 0;
    Decision decision = Decision::BID;
    game::modesEN mode = game::PAS;    // BID
    game::colorEN suit = game::KLAV;   // BID (a suited bid), TRUMP
    bool on = false;                   // GO_ON
    std::uint32_t card = game::NOCARD; // THROW_AWAY, CARD: the card's place in the fresh pack
};

// Why a message was refused; the text of each is in errorText.
enum class Fault : std::uint8_t {
    NONE,
    NOT_JSON,       // not a JSON object
    TOO_LARGE,      // longer than the largest message
    UNKNOWN_TYPE,   // no "type", or one this version does not know
    BAD_FIELD,      // a field missing, of the wrong kind or out of its range
    VERSION,        // another protocol version
    NO_HELLO,       // anything before the hello, or a second hello
    NO_TABLE,       // no table has that code, or the token is not (or no longer) good
    TABLE_FULL,     // every seat of the table is taken
    ALREADY_SEATED, // the connection already has a seat
    NOT_SEATED,     // the message needs a seat
    NOT_HOST,       // only the host may do this
    STARTED,        // the game has begun: the table can no longer be changed
    NOT_ASKED,      // no such question is open for this seat (out of turn, or answered)
    REFUSED,        // the rules do not allow this answer; the question stays open
    RATE,           // too many messages: the connection is closed
    SERVER_FULL,    // the server holds as many tables as it may
    INTERNAL,       // the server could not do what was asked
};
const char* faultName(Fault f);
const char* errorText(Fault f);

struct ClientParse {
    Fault fault = Fault::NONE;
    std::string detail; // which field, for a BAD_FIELD
    ClientMessage message;
};

ClientParse parseClient(std::string_view text);
std::string encode(const ClientMessage& m);

// ---- server to client ----

enum class ServerType : std::uint8_t {
    WELCOME,  // answer to the hello: the version and the limits
    ERROR,    // a message was refused
    SEATED,   // the receiver has a seat: the table's code, its token, whether it hosts
    TABLE,    // who sits where, the table's settings and state
    DEAL,     // a new deal: the receiver's hand, the dealer, the totals before it
    BID,      // a bid as the table shows it
    CONTRACT, // the contract the bidding made
    OPEN,     // a hand laid face up (an open misery)
    THROWN,   // the card the receiver threw away before a misery deal
    PLAYED,   // a card put on the table
    TRICK,    // a complete trick and its winner
    SCORE,    // the deal's end: tricks, points, totals, and the whole deal for the history
    END,      // the game's end: the totals and the winner
    ASK,      // a decision for the receiver, with what the rules allow
    DECIDED,  // a computer took the receiver's decision (time ran out, or the seat was away)
    BYE,      // the server closes the connection, and why
};

enum class TableState : std::uint8_t { WAITING, PLAYING, ENDED };
enum class SeatKind : std::uint8_t { OPEN, PLAYER, COMPUTER };

struct SeatInfo {
    SeatKind kind = SeatKind::OPEN;
    std::string name;
    bool connected = false; // a player's connection is there (else a computer plays for them)
};

// What an ASK allows, by decision: the modes (BID), the suits (BID, TRUMP) and the cards (THROW,
// CARD), each a set of bits; a GO_ON asks about the level.
struct Ask {
    std::uint32_t id = 0;
    Decision decision = Decision::BID;
    std::uint32_t seconds = DEFAULT_TIME_LIMIT; // left for the decision
    // BID: the bidding screen's offer when the seat bids by offers (the player's seat of the
    // rules), else the highest bid so far, which the seat bids against once; its second bid;
    // the bids so far in the order of the ranking, each with its seat.
    bool byOffer = false;
    bool second = false;
    std::int32_t offer = 0;
    std::array<game::choice, 4> bids{};
    std::uint32_t modes = 0;                // BID: bit per modesEN
    std::uint32_t suits = 0;                // BID, TRUMP: bit per colorEN
    std::uint64_t cards = 0;                // THROW_AWAY, CARD: bit per card of the pack
    game::colorEN suit = game::KLAV;        // GO_ON: the asked suit; TRUMP: the partner card's
    std::uint32_t partner = game::NOPLAYER; // GO_ON: the asker the receiver answers for
    std::uint32_t level = 0;                // GO_ON: the auction's level
    std::uint32_t tricks = 0;               // GO_ON: the tricks that level asks of the entry
    std::uint32_t holder = game::NOPLAYER;  // TRUMP: the troel's holder
};

struct ServerMessage {
    ServerType type = ServerType::WELCOME;
    // WELCOME
    std::uint32_t version = PROTOCOL_VERSION;
    std::uint32_t maxMessage = MAX_CLIENT_MESSAGE;
    std::uint32_t rate = 0;        // messages a second
    std::uint32_t idleSeconds = 0; // a connection silent this long is closed
    // ERROR, BYE
    Fault fault = Fault::NONE;
    std::string text;
    std::uint32_t id = 0; // ERROR: the question an answer was refused for; ASK, DECIDED
    // SEATED, TABLE
    std::string code;
    std::string token;
    bool host = false;
    // TABLE
    TableState state = TableState::WAITING;
    Computers computers = Computers::BUILT_IN;
    std::uint32_t timeLimit = DEFAULT_TIME_LIMIT;
    std::uint32_t hostSeat = 0;
    std::array<SeatInfo, 4> seats{};
    // DEAL, SCORE, BID, OPEN, PLAYED, TRICK
    std::uint32_t number = 0; // DEAL: the deal's number in the game, from 1
    std::uint32_t dealer = 0;
    std::uint32_t seat = 0;           // BID, OPEN, PLAYED
    std::vector<std::uint32_t> cards; // DEAL, OPEN: a hand
    std::array<std::uint32_t, 4> trick{game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
    game::puntenAr totals{}; // DEAL: before it; SCORE, END: after
    // DEAL: the score sheet so far, the totals after each deal played, the newest first (at most
    // the sheet's fifteen rows), so that a player who comes back has the whole sheet again.
    std::vector<game::puntenAr> sheet;
    // BID, CONTRACT
    game::modesEN mode = game::PAS;
    game::colorEN suit = game::KLAV;
    std::uint32_t level = 0;
    std::array<std::uint32_t, 4> declarers{game::NOPLAYER, game::NOPLAYER, game::NOPLAYER,
                                           game::NOPLAYER};
    std::int32_t tricks = 0;  // CONTRACT: the tricks the declarers must make
    std::uint32_t leader = 0; // CONTRACT: leads the first trick; TRICK: its four cards from it
    // PLAYED, THROWN
    std::uint32_t card = game::NOCARD;
    // TRICK, END
    std::uint32_t winner = 0;
    // SCORE
    game::puntenAr taken{};
    game::puntenAr points{};
    std::array<std::uint8_t, 52> owners{}; // the seat each card of the pack was dealt to
    std::array<std::uint32_t, 4> thrown{game::NOCARD, game::NOCARD, game::NOCARD, game::NOCARD};
    // ASK
    Ask ask;
};

struct ServerParse {
    Fault fault = Fault::NONE;
    std::string detail;
    ServerMessage message;
};

ServerParse parseServer(std::string_view text);
std::string encode(const ServerMessage& m);

// ---- shared pieces ----

// A card's place in the fresh pack (clubs, diamonds, spades, hearts, each from the two up) and
// its name on the wire, as the card pictures are named: "Td", "2c", "Ah".
std::string cardName(std::uint32_t card);
// NOCARD for anything else.
std::uint32_t cardOf(std::string_view name);
const char* modeName(game::modesEN mode);
const char* suitName(game::colorEN suit);
// A name as the protocol takes it: its UTF-8 well formed, 1..MAX_NAME_CHARS characters, no
// control character.
bool nameFits(std::string_view name);
bool codeFits(std::string_view code);
bool tokenFits(std::string_view token);

// A server's address as a player types it or the directory keeps it: "host", "host:port",
// "1.2.3.4:7337", "[::1]:7337". False when it is none.
inline constexpr std::uint16_t DEFAULT_PORT = 7337;
bool splitAddress(std::string_view address, std::string& host, std::uint16_t& port);

// A seat as the receiver at `own` sees it, and back.
constexpr std::uint32_t viewed(std::uint32_t seat, std::uint32_t own) {
    return seat < 4 ? (seat + 4 - own) % 4 : seat;
}
constexpr std::uint32_t actual(std::uint32_t seen, std::uint32_t own) {
    return seen < 4 ? (seen + own) % 4 : seen;
}

} // namespace net
