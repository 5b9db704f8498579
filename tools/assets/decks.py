"""The four prearranged deck files, read by the game when the player gives a hidden name.

Each deal is written out below hand by hand (seat 0 is the human, 1 FINRO, 2 DESCAN,
3 HOLMAR). The pack keeps its fresh order (clubs, diamonds, spades, hearts, each from the two
to the ace); the file gives each card its owner. The first deal of a game is dealt by seat 0,
so the bidding goes FINRO, DESCAN, HOLMAR, then the human, and FINRO leads the first trick
(the troel partner leads in a troel).

- "test.txt" (name VUXO): DESCAN asks hearts, FINRO and HOLMAR pass; the human, with K Q 10
  of hearts, asks hearts too and the two go together for 8 tricks.
- "troel.txt" (name MADRIGO): FINRO holds three aces, the human the fourth (hearts): the human
  is the partner who must name trump; hearts gives 8 tricks to make.
- "solo.txt" (name TULPA): the computers pass; the human holds A K Q J of spades and A to 6 of
  hearts: with hearts as trump, drawing trumps first, all 13 tricks are the human's.
- "soloslim.txt" (name SOVIK): the human holds A to 8 of spades and A to 9 of hearts, FINRO the
  rest of both suits: whatever is led, the human takes all 13 tricks without trumps. FINRO's
  low cards make it bid open misery, which the solo slim outbids.
"""

SUIT_LETTERS = "cdsh"
RANK_LETTERS = "23456789TJQKA"
# The card block writes hearts as 0, diamonds 1, spades 2, clubs 3.
BLOCK_SUIT_CODE = {"h": 0, "d": 1, "s": 2, "c": 3}

DEALS = {
    "test.txt": (
        "h:KQT73 s:AK4 d:QJ5 c:96",
        "h:65 s:T973 d:K842 c:AT4",
        "h:AJ98 s:QJ d:AT c:K8532",
        "h:42 s:8652 d:9763 c:QJ7",
    ),
    "troel.txt": (
        "h:AKQJT4 s:K5 d:KQ3 c:72",
        "h:85 s:AQ62 d:A85 c:AK93",
        "h:93 s:J94 d:JT72 c:QJ64",
        "h:762 s:T873 d:964 c:T85",
    ),
    "solo.txt": (
        "h:AKQJT9876 s:AKQJ",
        "h:32 s:T42 d:A943 c:K952",
        "h:54 s:953 d:KT52 c:AT63",
        "s:876 d:QJ876 c:QJ874",
    ),
    "soloslim.txt": (
        "s:AKQJT98 h:AKQJT9",
        "s:765432 h:8765432",
        "d:AQT8642 c:KJ9753",
        "d:KJ9753 c:AQT8642",
    ),
}


def parse_hand(text):
    """"h:AKQ s:..." to a set of (rank letter, suit letter)."""
    cards = set()
    for group in text.split():
        suit, ranks = group.split(":")
        for rank in ranks:
            cards.add((rank, suit))
    return cards


def owners(deal):
    """The owner seat of each card of the fresh pack, in pack order; fails on a deal that
    does not give every card to exactly one seat."""
    hands = [parse_hand(text) for text in deal]
    result = []
    for suit in SUIT_LETTERS:
        for rank in RANK_LETTERS:
            seats = [seat for seat in range(4) if (rank, suit) in hands[seat]]
            if len(seats) != 1:
                raise ValueError("card %s%s is held by %s" % (rank, suit, seats))
            result.append(seats[0])
    return result


def card_block(deal):
    """The deck file: one line per card of the pack, six fields each followed by a blank
    (index, number, suit code, owner, played, on table), lines ending in CR LF."""
    lines = []
    for index, owner in enumerate(owners(deal)):
        suit = SUIT_LETTERS[index // 13]
        number = index % 13 + 1
        lines.append("%2d %2d %1d %1d %1d %1d \r\n" % (index, number, BLOCK_SUIT_CODE[suit],
                                                       owner, 0, 0))
    return "".join(lines).encode("ascii")


def read_block(data):
    """Read a card block back as the game does: 52 cards of six numbers each, separated by
    any blanks, tabs, CR, LF or Ctrl-Z; returns a list of (number, suit letter, owner)."""
    tokens = data.replace(b"\x1a", b" ").split()
    if len(tokens) != 52 * 6:
        raise ValueError("a card block holds 312 numbers, this one %d" % len(tokens))
    values = [int(t) for t in tokens]
    code_to_suit = {0: "h", 1: "d", 2: "s"}
    cards = []
    for i in range(52):
        _, number, code, owner, played, on_table = values[i * 6:i * 6 + 6]
        if played == 1 or on_table == 1:
            raise ValueError("card %d of a deck file is marked played" % i)
        cards.append((number, code_to_suit.get(code, "c"), owner))
    return cards


def all_decks():
    return {name: card_block(deal) for name, deal in DEALS.items()}
