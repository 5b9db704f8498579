// SPDX-License-Identifier: GPL-3.0-or-later
// The seats of the table and the stream of events: who sits where while a lineup lives, what
// each seat is told, and the computer seats' answers from their estimate.
#include "bidding/selectcomputer.h"
#include "game/cardplay.h"
#include "seats/seats.h"
#include "sterk/sterk.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using events::Event;
using events::Kind;

// A seat that keeps what it heard.
class Ears : public seats::BuiltIn {
  public:
    explicit Ears(std::uint32_t seat) : BuiltIn(seat) {}
    void heard(const Event& e) override { got.push_back(e.kind); }
    std::vector<Kind> got;
};

Event event(Kind kind, std::uint32_t seenBy) {
    Event e;
    e.kind = kind;
    e.seenBy = seenBy;
    return e;
}

TEST(Seats, ALineupSitsWhileItLivesAndTheSeatsBeforeComeBack) {
    seats::Computers builtIn(false);
    seats::Computers strong(true);
    {
        const seats::Sitting outer(builtIn.lineup());
        EXPECT_EQ(seats::at(0), nullptr) << "nobody took the player's seat";
        EXPECT_EQ(seats::at(2), builtIn.seat[2].get());
        EXPECT_FALSE(seats::anyStrong());
        {
            // A lineup with a gap leaves that seat as it was.
            const seats::Sitting inner({nullptr, strong.seat[1].get(), nullptr, nullptr});
            EXPECT_EQ(seats::at(1), strong.seat[1].get());
            EXPECT_EQ(seats::at(3), builtIn.seat[3].get());
            EXPECT_TRUE(seats::anyStrong());
        }
        EXPECT_EQ(seats::at(1), builtIn.seat[1].get());
        EXPECT_FALSE(seats::anyStrong());
    }
    EXPECT_EQ(seats::at(1), nullptr);
}

// The strong player reads from the lineup which seats play as it does: those seats, and no
// other, whichever they are.
TEST(Seats, TheStrongPlayerIsToldWhereItSits) {
    struct Case {
        const char* what;
        std::array<bool, 4> strong;
    };
    const Case cases[] = {
        {"built-in computers", {false, false, false, false}},
        {"strong computers", {false, true, true, true}},
        {"a tool's seating", {true, false, true, false}},
    };
    for (const Case& c : cases) {
        std::array<std::unique_ptr<seats::Seat>, 4> own;
        seats::Lineup lineup{};
        for (std::uint32_t s = 0; s < 4; ++s) {
            if (c.strong[s])
                own[s] = std::make_unique<seats::Strong>(s);
            else
                own[s] = std::make_unique<seats::BuiltIn>(s);
            lineup[s] = own[s].get();
        }
        const seats::Sitting sitting(lineup);
        for (std::uint32_t s = 0; s < 4; ++s)
            EXPECT_EQ(sterk::speeltSterk(s), c.strong[s]) << c.what << ", seat " << s;
    }
    for (std::uint32_t s = 0; s < 4; ++s)
        EXPECT_FALSE(sterk::speeltSterk(s)) << "nobody strong once the lineup has gone";
}

// Each seat hears what its own seat may see, in order; the strong player's memory of the
// auction hears every public bid and forgets them at a new deal.
TEST(Seats, EachSeatHearsWhatItsSeatMaySee) {
    std::array<Ears, 4> ears{Ears(0), Ears(1), Ears(2), Ears(3)};
    const seats::Sitting sitting({&ears[0], &ears[1], &ears[2], &ears[3]});
    events::tell(event(Kind::DEAL, events::NO_SEAT));
    for (std::uint32_t s = 0; s < 4; ++s)
        events::tell(event(Kind::HAND, events::onlySeat(s)));
    Event bid = event(Kind::BID, events::EVERY_SEAT);
    bid.bid = {2, game::VRAGEN, game::HART, 0};
    events::tell(bid);
    events::tell(event(Kind::THROW, events::onlySeat(3)));
    for (std::uint32_t s = 0; s < 4; ++s) {
        std::vector<Kind> expected{Kind::HAND, Kind::BID};
        if (s == 3) expected.push_back(Kind::THROW);
        EXPECT_EQ(ears[s].got, expected) << "seat " << s;
    }
    ASSERT_EQ(sterk::auction().size(), 1u);
    EXPECT_EQ(sterk::auction()[0].seat, 2u);
    events::tell(event(Kind::DEAL, events::NO_SEAT));
    EXPECT_TRUE(sterk::auction().empty());
}

// A listener may stop, or another start, while an event is told: one that stopped hears no
// later event, and none is heard twice.
TEST(Events, ListenersMayStopWhileAnEventIsTold) {
    struct Counter : events::Listener {
        void heard(const Event&) override { ++count; }
        int count = 0;
    };
    struct Stopper : events::Listener {
        explicit Stopper(events::Listener& other) : other_(other) {}
        void heard(const Event&) override {
            events::stop(other_);
            events::stop(*this);
            ++count;
        }
        events::Listener& other_;
        int count = 0;
    };
    Counter later;
    Stopper stopper(later);
    events::listen(stopper);
    events::listen(later);
    events::listen(later); // listening twice is listening once
    events::tell(event(Kind::CARD, events::EVERY_SEAT));
    events::tell(event(Kind::CARD, events::EVERY_SEAT));
    EXPECT_EQ(stopper.count, 1);
    EXPECT_EQ(later.count, 0);
}

TEST(Events, AHandHoldsOnlyItsSeatsCards) {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i)
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), i % 4, false, false};
    const game::CardAr hand = events::handOf(pack, 1);
    std::uint32_t own = 0;
    for (std::uint32_t i = 0; i < 52; ++i) {
        if (i % 4 == 1) {
            EXPECT_EQ(hand[i].number, pack[i].number);
            ++own;
        } else {
            EXPECT_EQ(hand[i].dealed, game::NOPLAYER);
            EXPECT_EQ(hand[i].number, 0u) << "another seat's card tells nothing";
        }
    }
    EXPECT_EQ(own, 13u);
}

// A computer seat's later answers follow the estimate of its first bid: in the auction the
// rules' count of its entry (its own, at the player's seat, whose bid carries none), the troel's
// trump and the card it throws away.
TEST(Seats, AComputerSeatAnswersFromItsEstimate) {
    game::CardAr pack{};
    for (std::uint32_t i = 0; i < 52; ++i)
        pack[i] = {i % 13 + 1, static_cast<game::colorEN>(i / 13), (i / 13 + i) % 4, false, false};
    game::playCards = pack;
    for (std::uint32_t me = 0; me < 4; ++me) {
        seats::BuiltIn seat(me);
        seats::BidQuestion q;
        q.seat = me;
        q.pack = &pack;
        const game::choice made = seat.bid(q);
        const game::choice rule = Ask::selectcomputer(pack, me);
        EXPECT_EQ(made.mode, rule.mode);
        EXPECT_EQ(made.special, rule.special);
        EXPECT_EQ(seat.trump({}), rule.specialtroel);
        seats::GoOnQuestion on;
        on.level = static_cast<std::uint32_t>(rule.special);
        on.estimate = rule.special - 1;
        EXPECT_FALSE(seat.goOn(on)) << "the entry's count is the rules'";
        on.byOffer = true;
        EXPECT_TRUE(seat.goOn(on)) << "at the player's seat its own";
        ++on.level;
        EXPECT_FALSE(seat.goOn(on));
        EXPECT_EQ(seat.throwAway({}), game::computerThrowAway(me, rule.specialmis[me]));
    }
}

} // namespace
