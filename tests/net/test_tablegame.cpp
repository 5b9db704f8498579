// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games at a table of the server, over real sockets on loopback: four scripted players
// play a game that is checked deal by deal against the same game played by the driver directly,
// with the same deals and the same decisions; every message each seat receives is checked to
// show it no card it may not see at that moment.
#include "tests/net/net_fixture.h"

#include "bidding/offer.h"
#include "game/play.h"
#include "game/trickrules.h"
#include "net/tablegame.h"
#include "seats/events.h"
#include "seats/seats.h"

#include <algorithm>
#include <atomic>
#include <random>
#include <thread>

namespace {

using namespace nettest;
using net::ServerType;

// The deals of both games: the same generator, started afresh on each game's thread.
std::uint32_t sameDeals(std::uint32_t bound) {
    thread_local std::mt19937 engine(2027);
    return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(engine);
}

// The decisions of a player, from what it knows: its hand and what the rules allow. Both
// games decide by it, so that they are the same game when the table passes everything on
// faithfully.
struct Policy {
    std::uint64_t hand = 0;

    std::uint32_t count(game::colorEN suit) const {
        return static_cast<std::uint32_t>(std::popcount(hand >> (13 * suit) & 0x1FFFu));
    }
    game::colorEN longest() const {
        game::colorEN best = game::KLAV;
        for (std::uint32_t s = 1; s < 4; ++s)
            if (count(static_cast<game::colorEN>(s)) > count(best))
                best = static_cast<game::colorEN>(s);
        return best;
    }
    // A long suit asks, an even longer one goes for abondance; else a pass where allowed.
    template <typename Allowed> game::choice bid(Allowed allowed, std::uint32_t suits) const {
        game::choice c{};
        c.kind = longest();
        const std::uint32_t length = count(c.kind);
        const bool suitOk = (suits >> c.kind & 1u) != 0;
        if (length >= 8 && allowed(game::ABONDANCE))
            c.mode = game::ABONDANCE;
        else if (length >= 5 && suitOk && allowed(game::VRAGEN))
            c.mode = game::VRAGEN;
        else if (allowed(game::PAS))
            c.mode = game::PAS;
        else
            for (std::uint32_t m = 0; m <= game::SOLOSLIM; ++m)
                if (allowed(static_cast<game::modesEN>(m))) {
                    c.mode = static_cast<game::modesEN>(m);
                    break;
                }
        return c;
    }
    bool goOn(game::colorEN suit, std::uint32_t tricks) const { return count(suit) + 3 >= tricks; }
    std::uint32_t highest() const {
        return 63u - static_cast<std::uint32_t>(std::countl_zero(hand));
    }
    static std::uint32_t lowest(std::uint64_t cards) {
        return static_cast<std::uint32_t>(std::countr_zero(cards));
    }
};

std::uint64_t handBits(std::uint32_t seat) {
    std::uint64_t bits = 0;
    for (std::uint32_t i = 0; i < 52; ++i)
        if (game::playCards[i].dealed == seat && game::inHand(game::playCards[i]))
            bits |= std::uint64_t{1} << i;
    return bits;
}

// What each deal came to, in the table's numbering of the seats.
struct DealResult {
    game::modesEN mode = game::PAS;
    game::colorEN suit = game::KLAV;
    std::array<std::uint32_t, 4> declarers{};
    game::puntenAr taken{}, points{}, totals{};
    bool operator==(const DealResult&) const = default;
};

// The game played by the driver directly, every seat deciding by the policy.
std::vector<DealResult> localGame() {
    std::vector<DealResult> results;
    std::thread([&] {
        struct Recorder : events::Listener {
            std::vector<DealResult>& out;
            explicit Recorder(std::vector<DealResult>& o) : out(o) {}
            void heard(const events::Event& e) override {
                if (e.kind == events::Kind::CONTRACT) {
                    out.push_back({e.contract.mode, e.contract.trump, e.contract.declarers});
                } else if (e.kind == events::Kind::SCORE && !out.empty()) {
                    out.back().taken = e.tricks;
                    out.back().points = e.points;
                    out.back().totals = e.totals;
                }
            }
        } recorder(results);
        std::array<std::unique_ptr<seats::Seat>, 4> seated;
        for (std::uint32_t s = 0; s < 4; ++s) {
            seats::Script script;
            script.bid = [s](const seats::BidQuestion& q) {
                const Policy p{handBits(s)};
                const auto allowed = [&](game::modesEN m) {
                    if (q.byOffer) return Ask::allowed(m, q.code);
                    return m == game::PAS || (m >= game::VRAGEN && m != game::TROEL &&
                                              static_cast<std::int32_t>(m) >= q.code);
                };
                std::uint32_t suits = 0xF;
                if (q.byOffer)
                    for (std::uint32_t k = 0; k < 4; ++k)
                        suits = q.suits[k] ? suits : suits & ~(1u << k);
                game::choice c = p.bid(allowed, suits);
                c.player = {s, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
                c.special = c.mode == game::VRAGEN ? 5 : 0;
                return c;
            };
            script.trump = [s](const seats::TrumpQuestion&) {
                return Policy{handBits(s)}.longest();
            };
            script.goOn = [s](const seats::GoOnQuestion& q) {
                return Policy{handBits(s)}.goOn(q.suit, q.tricks);
            };
            script.throwAway = [s](const seats::ThrowQuestion&) {
                return Policy{handBits(s)}.highest();
            };
            script.card = [s](const seats::CardQuestion& q) {
                std::uint64_t allowed = 0;
                for (std::uint32_t i = 0; i < 52; ++i)
                    if (game::mayPlay(game::playCards, s, i, q.firstPlayer))
                        allowed |= std::uint64_t{1} << i;
                return Policy::lowest(allowed);
            };
            seated[s] = std::make_unique<seats::Scripted>(s, script);
        }
        const events::Listening hearing(recorder);
        const seats::Sitting sitting(
            {seated[0].get(), seated[1].get(), seated[2].get(), seated[3].get()});
        game::playAtTable(sameDeals);
    }).join();
    return results;
}

// One player at the network table: it answers by the policy, keeps every message it receives,
// and checks each against what its seat may see.
struct NetPlayer {
    std::uint32_t own = 0; // its seat at the table
    std::vector<net::ServerMessage> received;
    std::vector<std::string> faults;
    std::vector<DealResult> results;

    void play(Player& p) {
        std::uint64_t hand = 0;
        std::uint64_t shown = 0; // cards this seat may know of others: played, or laid open
        for (;;) {
            const net::ClientEvent e = p.next(std::chrono::seconds(20));
            if (e.kind != net::ClientEvent::Kind::MESSAGE) {
                faults.push_back("connection: " + e.text);
                return;
            }
            const net::ServerMessage& m = e.message;
            received.push_back(m);
            check(m, hand, shown);
            switch (m.type) {
            case ServerType::DEAL:
                hand = 0;
                shown = 0;
                for (std::uint32_t c : m.cards)
                    hand |= std::uint64_t{1} << c;
                break;
            case ServerType::PLAYED:
                shown |= std::uint64_t{1} << m.card;
                if (m.seat == 0) hand &= ~(std::uint64_t{1} << m.card);
                break;
            case ServerType::THROWN:
                hand &= ~(std::uint64_t{1} << m.card);
                break;
            case ServerType::OPEN:
                for (std::uint32_t c : m.cards)
                    shown |= std::uint64_t{1} << c;
                break;
            case ServerType::CONTRACT: {
                DealResult r{m.mode, m.suit, {}};
                for (std::uint32_t k = 0; k < 4; ++k)
                    r.declarers[k] = net::actual(m.declarers[k], own);
                results.push_back(r);
                break;
            }
            case ServerType::SCORE:
                if (!results.empty())
                    for (std::uint32_t s = 0; s < 4; ++s) {
                        results.back().taken[s] = m.taken[net::viewed(s, own)];
                        results.back().points[s] = m.points[net::viewed(s, own)];
                        results.back().totals[s] = m.totals[net::viewed(s, own)];
                    }
                break;
            case ServerType::ASK:
                p.send(answer(m.ask, Policy{hand}));
                break;
            case ServerType::END:
                return;
            default:
                break;
            }
        }
    }

    static net::ClientMessage answer(const net::Ask& a, const Policy& policy) {
        net::ClientMessage m;
        m.type = net::ClientType::ANSWER;
        m.id = a.id;
        m.decision = a.decision;
        switch (a.decision) {
        case net::Decision::BID: {
            const game::choice c = policy.bid(
                [&](game::modesEN mode) { return (a.modes >> mode & 1u) != 0; }, a.suits);
            m.mode = c.mode;
            m.suit = c.kind;
            break;
        }
        case net::Decision::TRUMP:
            m.suit = policy.longest();
            break;
        case net::Decision::GO_ON:
            m.on = policy.goOn(a.suit, a.tricks);
            break;
        case net::Decision::THROW_AWAY:
            m.card = policy.highest();
            break;
        case net::Decision::CARD:
            m.card = Policy::lowest(a.cards);
            break;
        }
        return m;
    }

    // A card of another seat may be named only once it is on the table or laid open; the
    // score shows the whole deal, which is over.
    void check(const net::ServerMessage& m, std::uint64_t hand, std::uint64_t shown) {
        const auto known = [&](std::uint32_t c) {
            return c >= 52 || ((hand | shown) >> c & 1u) != 0;
        };
        switch (m.type) {
        case ServerType::TRICK:
            for (std::uint32_t c : m.trick)
                if (!known(c)) faults.push_back("a trick named an unseen card");
            break;
        case ServerType::ASK:
            if ((m.ask.cards & ~hand) != 0) faults.push_back("an ask named a card not held");
            break;
        case ServerType::THROWN:
            if (!known(m.card)) faults.push_back("a thrown card not held");
            break;
        default:
            break;
        }
    }
};

// Each deal's hand, as the receiver was dealt it, is exactly its part of the pack the score
// shows afterwards; each deal brings the sheet so far, a row for every deal played.
void expectHandsAsDealt(const NetPlayer& p) {
    std::uint64_t dealt = 0;
    for (const net::ServerMessage& m : p.received) {
        if (m.type == ServerType::DEAL) {
            EXPECT_EQ(m.sheet.size(), std::min<std::size_t>(m.number - 1, net::SHEET_ROWS));
            if (!m.sheet.empty()) {
                EXPECT_EQ(m.sheet.front(), m.totals);
            }
            dealt = 0;
            for (std::uint32_t c : m.cards)
                dealt |= std::uint64_t{1} << c;
        } else if (m.type == ServerType::SCORE) {
            std::uint64_t owned = 0;
            for (std::uint32_t i = 0; i < 52; ++i)
                if (m.owners[i] == 0) owned |= std::uint64_t{1} << i;
            EXPECT_EQ(owned, dealt);
        }
    }
}

TEST(TableGame, FourPlayersPlayTheGameTheDriverPlaysAlone) {
    RunningServer srv(loopbackOptions(), tablegame::runner(sameDeals));
    std::array<std::unique_ptr<Player>, 4> players;
    std::array<NetPlayer, 4> at;
    std::string code;
    for (std::uint32_t s = 0; s < 4; ++s) {
        players[s] = std::make_unique<Player>(srv.port());
        ASSERT_TRUE(players[s]->opened());
        players[s]->hello();
        players[s]->send(s == 0 ? create("Anna") : join(code, "Speler"));
        const net::ServerMessage seated = players[s]->until(ServerType::SEATED);
        ASSERT_EQ(seated.type, ServerType::SEATED);
        code = seated.code;
        at[s].own = s;
    }
    players[0]->send(start());
    std::vector<std::thread> games;
    for (std::uint32_t s = 0; s < 4; ++s)
        games.emplace_back([&, s] { at[s].play(*players[s]); });
    for (std::thread& g : games)
        g.join();

    const std::vector<DealResult> local = localGame();
    ASSERT_FALSE(local.empty());
    for (std::uint32_t s = 0; s < 4; ++s) {
        EXPECT_TRUE(at[s].faults.empty()) << s << ": " << at[s].faults.front();
        ASSERT_EQ(at[s].results.size(), local.size()) << "seat " << s;
        for (std::size_t d = 0; d < local.size(); ++d)
            EXPECT_TRUE(at[s].results[d] == local[d]) << "seat " << s << ", deal " << d + 1;
        expectHandsAsDealt(at[s]);
    }
    // Somebody reached 50: the game ran to its end.
    EXPECT_GE(*std::max_element(local.back().totals.begin(), local.back().totals.end()), 50);
}

// The first thing a question allows: a pass where it may, the lowest card.
net::ClientMessage firstAllowed(const net::Ask& a) {
    net::ClientMessage m = NetPlayer::answer(a, Policy{});
    if (a.decision == net::Decision::THROW_AWAY) m.card = Policy::lowest(a.cards);
    return m;
}

// The player opens a table of its own and is seated there as its host.
bool hostsATable(Player& p) {
    if (!p.opened()) return false;
    p.hello();
    p.send(create("Anna"));
    return p.until(ServerType::SEATED).type == ServerType::SEATED;
}

// A player that answers every question with the first thing allowed, and counts its turns.
struct SimplePlayer {
    Player& p;
    std::uint32_t asked = 0;

    // Answers until a message of `type` comes (true), or the connection ends (false).
    bool until(ServerType type, std::chrono::seconds most = std::chrono::seconds(30)) {
        const auto end = std::chrono::steady_clock::now() + most;
        while (std::chrono::steady_clock::now() < end) {
            const net::ClientEvent e = p.next(std::chrono::seconds(5));
            if (e.kind == net::ClientEvent::Kind::CLOSED) return false;
            if (e.kind != net::ClientEvent::Kind::MESSAGE) continue;
            if (e.message.type == type) return true;
            if (e.message.type == ServerType::END) return false;
            if (e.message.type == ServerType::ASK) {
                ++asked;
                p.send(firstAllowed(e.message.ask));
            }
        }
        return false;
    }
};

TEST(TableGame, TwoPlayersAndTwoComputersAndOneComesBack) {
    RunningServer srv(loopbackOptions(), tablegame::runner(sameDeals));
    auto anna = std::make_unique<Player>(srv.port());
    ASSERT_TRUE(anna->opened());
    anna->hello();
    anna->send(create("Anna"));
    const net::ServerMessage annaSeat = anna->until(ServerType::SEATED);
    auto bert = std::make_unique<Player>(srv.port());
    ASSERT_TRUE(bert->opened());
    bert->hello();
    bert->send(join(annaSeat.code, "Bert"));
    const std::string bertToken = bert->until(ServerType::SEATED).token;
    anna->send(start());

    // Anna answers all along, counting the tricks she sees.
    std::atomic<std::uint32_t> tricks{0};
    std::atomic<bool> annaEnded{false};
    std::thread annaPlays([&] {
        SimplePlayer a{*anna};
        while (a.until(ServerType::TRICK, std::chrono::seconds(120)))
            ++tricks;
        annaEnded = true;
    });
    const auto tricksSeen = [&](std::uint32_t n) {
        for (int i = 0; i < 2000 && tricks < n && !annaEnded; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return tricks >= n;
    };
    SimplePlayer b{*bert};
    ASSERT_TRUE(b.until(ServerType::TRICK));
    // Bert closes his game: Anna plays on, a computer taking Bert's turns at once.
    bert.reset();
    const std::uint32_t before = tricks;
    EXPECT_TRUE(tricksSeen(before + 3));

    // He comes back with his token: his seat, the deal as it stands, and his turns again.
    Player again(srv.port());
    ASSERT_TRUE(again.opened());
    again.hello();
    again.send(resume(bertToken));
    const net::ServerMessage seated = again.until(ServerType::SEATED);
    ASSERT_EQ(seated.code, annaSeat.code);
    const net::ServerMessage back = again.until(ServerType::TABLE);
    EXPECT_EQ(back.seats[0].name, "Bert");
    EXPECT_TRUE(back.seats[0].connected);
    EXPECT_EQ(back.seats[3].name, "Anna"); // Anna sits at his right
    EXPECT_EQ(back.seats[1].kind, net::SeatKind::COMPUTER);
    SimplePlayer b2{again};
    // His seat is his again: he is asked before the game ends.
    while (b2.asked == 0 && b2.until(ServerType::TRICK, std::chrono::seconds(60))) {
    }
    again.client.close();
    annaPlays.join();
    EXPECT_GT(b2.asked, 0u);
}

TEST(TableGame, ARefusedMoveChangesNothing) {
    RunningServer srv(loopbackOptions(), tablegame::runner(sameDeals));
    Player anna(srv.port());
    ASSERT_TRUE(hostsATable(anna));
    anna.send(start());
    // Her first question of the card play: every card she does not hold, or may not play, is
    // refused, and the question stays open for the right one.
    for (;;) {
        const net::ServerMessage m = anna.until(ServerType::ASK);
        ASSERT_EQ(m.type, ServerType::ASK) << anna.closedWith;
        if (m.ask.decision != net::Decision::CARD) {
            anna.send(firstAllowed(m.ask));
            continue;
        }
        const std::uint32_t refused = Policy::lowest(~m.ask.cards & ((std::uint64_t{1} << 52) - 1));
        anna.send(cardAnswer(m.ask.id, refused));
        const net::ServerMessage no = anna.until(ServerType::ERROR);
        EXPECT_EQ(no.fault, net::Fault::REFUSED);
        anna.send(cardAnswer(m.ask.id + 1, Policy::lowest(m.ask.cards)));
        EXPECT_EQ(anna.until(ServerType::ERROR).fault, net::Fault::NOT_ASKED);
        anna.send(cardAnswer(m.ask.id, Policy::lowest(m.ask.cards)));
        const net::ServerMessage played = anna.until(ServerType::PLAYED);
        // The next card on the table is hers, the one allowed.
        EXPECT_EQ(played.seat, 0u);
        EXPECT_EQ(played.card, Policy::lowest(m.ask.cards));
        break;
    }
}

// A player who lets the table's time pass has that one decision taken by a computer, is told
// so, and is asked again at the next turn.
TEST(TableGame, ALateDecisionIsTakenByAComputer) {
    RunningServer srv(loopbackOptions(), tablegame::runner(sameDeals));
    Player anna(srv.port());
    ASSERT_TRUE(hostsATable(anna));
    net::ClientMessage quick;
    quick.type = net::ClientType::CONFIGURE;
    quick.timeLimit = net::MIN_TIME_LIMIT;
    anna.send(quick);
    anna.send(start());
    const net::ServerMessage ask = anna.until(ServerType::ASK);
    ASSERT_EQ(ask.ask.seconds, net::MIN_TIME_LIMIT);
    const auto asked = std::chrono::steady_clock::now();
    const net::ServerMessage decided = anna.until(ServerType::DECIDED, std::chrono::seconds(15));
    ASSERT_EQ(decided.type, ServerType::DECIDED);
    EXPECT_EQ(decided.id, ask.ask.id);
    EXPECT_GE(std::chrono::steady_clock::now() - asked, std::chrono::seconds(4));
    // Her late answer finds nothing open; the game has gone on to her next question.
    anna.send(firstAllowed(ask.ask));
    bool refused = false;
    std::uint32_t next = 0;
    while (!refused || next == 0) {
        const net::ClientEvent e = anna.next();
        ASSERT_EQ(e.kind, net::ClientEvent::Kind::MESSAGE) << e.text;
        refused = refused ||
                  (e.message.type == ServerType::ERROR && e.message.fault == net::Fault::NOT_ASKED);
        if (e.message.type == ServerType::ASK && next == 0) next = e.message.ask.id;
    }
    EXPECT_GT(next, ask.ask.id);
}

// The host chooses the strong computers, which play a deal at the table with the player.
TEST(TableGame, StrongComputersPlayADeal) {
    RunningServer srv(loopbackOptions(), tablegame::runner(sameDeals));
    Player anna(srv.port());
    ASSERT_TRUE(hostsATable(anna));
    net::ClientMessage strong;
    strong.type = net::ClientType::CONFIGURE;
    strong.computers = net::Computers::STRONG;
    strong.timeLimit = 30;
    anna.send(strong);
    net::ServerMessage table = anna.until(ServerType::TABLE);
    while (table.type == ServerType::TABLE && table.computers != net::Computers::STRONG)
        table = anna.until(ServerType::TABLE);
    EXPECT_EQ(table.timeLimit, 30u);
    anna.send(start());
    SimplePlayer p{anna};
    EXPECT_TRUE(p.until(ServerType::SCORE, std::chrono::seconds(120)));
}

// Many tables at once, each with its player and three computers, play whole games side by
// side: each table's game keeps its own state (the sanitizer build checks the threads).
TEST(TableGame, ManyTablesPlayAtOnce) {
    constexpr std::uint32_t TABLES = 6;
    RunningServer srv(loopbackOptions(), tablegame::runner());
    std::vector<std::unique_ptr<Player>> players;
    for (std::uint32_t t = 0; t < TABLES; ++t) {
        players.push_back(std::make_unique<Player>(srv.port()));
        ASSERT_TRUE(hostsATable(*players.back()));
        players.back()->send(start());
    }
    std::vector<std::thread> games;
    std::array<bool, TABLES> ended{};
    for (std::uint32_t t = 0; t < TABLES; ++t)
        games.emplace_back([&, t] {
            SimplePlayer p{*players[t]};
            ended[t] = p.until(ServerType::END, std::chrono::seconds(240));
        });
    for (std::thread& g : games)
        g.join();
    for (std::uint32_t t = 0; t < TABLES; ++t)
        EXPECT_TRUE(ended[t]) << "table " << t;
}

} // namespace
