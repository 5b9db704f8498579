// SPDX-License-Identifier: GPL-3.0-or-later
#include "netplay/page.h"

#include "netplay/localserver.h"
#include "netplay/netgame.h"
#include "netplay/page_inside.h"
#include "netplay/store.h"
#include "netplay/texts.h"

#include "net/client.h"
#include "net/secure.h"
#include "screens/focus.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <deque>
#include <memory>

namespace netplay {

namespace {

constexpr std::uint32_t POLL_MS = 50;
constexpr std::array<std::uint32_t, 5> TIMES{30, 60, 90, 120, 300};
// The address a table on this computer is reached at, and kept under.
constexpr const char* LOOPBACK = "127.0.0.1";

// The time for a decision after this one, round at the end; an unknown one gives the first.
std::uint32_t nextTime(std::uint32_t now) {
    const auto at =
        static_cast<std::size_t>(std::find(TIMES.begin(), TIMES.end(), now) - TIMES.begin());
    return at < TIMES.size() ? TIMES[(at + 1) % TIMES.size()] : TIMES[0];
}

// The stop pressed by the click handler (window thread), STOPS for none.
std::atomic<std::uint8_t> pressed{STOPS};

void pageClick(std::int32_t x, std::int32_t y) {
    for (std::uint8_t s = 0; s < STOPS; ++s)
        if (zoneOf(static_cast<Stop>(s)).holds(x, y)) pressed = s;
}

// What the page asks of a connection once it is open.
enum class Wanted : std::uint8_t { CREATE, JOIN, RESUME };

class Page {
  public:
    Page();
    // One round of the page's loop; false once the player went back to the menu.
    bool round();

  private:
    void press(Stop s);
    void type(std::uint32_t entry);
    void connect(Wanted w);
    void connection();
    void message(const net::ServerMessage& m);
    void note(std::vector<std::string> lines);
    void keep();
    void disconnect();
    void play();

    Kept kept_;
    View v_;
    std::size_t at_ = NAME;
    bool dirty_ = true;
    std::unique_ptr<net::Client> client_;
    Wanted wanted_ = Wanted::CREATE;
    std::string address_; // the address of the connection, as its certificate is kept
    std::string fingerprint_;
    bool trusting_ = false; // a certificate seen for the first time waits for a second press
    Stop trustedBy_ = NEW;
    bool local_ = false; // the table is on this computer
    std::deque<net::ServerMessage> early_;
};

Page::Page() : kept_(readKept(keptPath())) {
    v_.fields[0] = {layout::TOGETHER_SERVER, kept_.server, 60, false, texts::THIS_COMPUTER};
    v_.fields[1] = {layout::TOGETHER_NAME, toWindow(kept_.name), net::MAX_NAME_CHARS, false,
                    nullptr};
    v_.fields[2] = {layout::TOGETHER_CODE, "", net::CODE_LENGTH, true, nullptr};
    if (!kept_.token.empty()) {
        v_.fields[2].text = kept_.token.substr(0, net::CODE_LENGTH);
        v_.notes = {texts::COME_BACK};
    }
}

void Page::note(std::vector<std::string> lines) {
    v_.notes = std::move(lines);
    dirty_ = true;
}

void Page::keep() {
    kept_.server = v_.fields[0].text;
    kept_.name = toWire(v_.fields[1].text);
    writeKept(keptPath(), kept_);
}

void Page::disconnect() {
    client_.reset();
    v_.seated = false;
    v_.host = false;
    trusting_ = false;
    early_.clear();
    dirty_ = true;
}

void Page::connect(Wanted w) {
    if (trusting_) {
        // The second press: the player compared the fingerprint and trusts it.
        trusting_ = false;
        kept_.known[address_] = fingerprint_;
        keep();
        client_->accept();
        note({texts::CONNECTING});
        return;
    }
    disconnect();
    wanted_ = w;
    net::ClientOptions o;
    const std::string& server = v_.fields[0].text;
    local_ = server.empty();
    if (local_) {
        o.host = LOOPBACK;
        o.port = net::DEFAULT_PORT;
        address_ = std::string(LOOPBACK) + ":" + std::to_string(o.port);
        if (w == Wanted::CREATE) {
            note({texts::STARTING_SERVER});
            drawPage(v_);
            const LocalServer s = startLocalServer(net::DEFAULT_PORT);
            if (!s.running) return note({s.fault});
            // The game's own server is known by the certificate it shares with the game.
            kept_.known[address_] = s.fingerprint;
        }
    } else if (!net::splitAddress(server, o.host, o.port)) {
        return note({texts::BAD_ADDRESS});
    } else {
        address_ = server;
    }
    const auto known = kept_.known.find(address_);
    if (known != kept_.known.end()) o.fingerprint = known->second;
    keep();
    client_ = std::make_unique<net::Client>();
    client_->connect(o);
    note({texts::CONNECTING});
}

void Page::press(Stop s) {
    const std::string name = toWire(v_.fields[1].text);
    const std::string& code = v_.fields[2].text;
    switch (s) {
    case NEW:
    case JOIN:
        if (!net::nameFits(name)) return note({texts::NEED_NAME});
        if (s == JOIN && !net::codeFits(code)) return note({texts::NEED_CODE});
        if (trusting_ && s != trustedBy_) trusting_ = false;
        trustedBy_ = s;
        if (s == NEW) return connect(Wanted::CREATE);
        return connect(kept_.token.rfind(code, 0) == 0 ? Wanted::RESUME : Wanted::JOIN);
    case COMPUTERS:
    case TIME: {
        net::ClientMessage m;
        m.type = net::ClientType::CONFIGURE;
        m.computers = v_.table.computers;
        m.timeLimit = v_.table.timeLimit;
        if (s == COMPUTERS)
            m.computers = m.computers == net::Computers::STRONG ? net::Computers::BUILT_IN
                                                                : net::Computers::STRONG;
        else
            m.timeLimit = nextTime(m.timeLimit);
        if (client_) client_->send(m);
        return;
    }
    case START: {
        net::ClientMessage m;
        m.type = net::ClientType::START;
        if (client_) client_->send(m);
        return;
    }
    default:
        at_ = s;
        dirty_ = true;
        return;
    }
}

void Page::message(const net::ServerMessage& m) {
    switch (m.type) {
    case net::ServerType::WELCOME: {
        net::ClientMessage c;
        c.name = toWire(v_.fields[1].text);
        c.type = wanted_ == Wanted::CREATE   ? net::ClientType::CREATE
                 : wanted_ == Wanted::RESUME ? net::ClientType::RESUME
                                             : net::ClientType::JOIN;
        c.code = v_.fields[2].text;
        c.token = kept_.token;
        client_->send(c);
        return;
    }
    case net::ServerType::SEATED: {
        kept_.token = m.token;
        keep();
        v_.fields[2].text = m.code;
        v_.seated = true;
        v_.host = m.host;
        std::vector<std::string> lines;
        if (m.host && local_) {
            const std::vector<std::string> here = localAddresses(net::DEFAULT_PORT);
            lines.push_back(texts::GIVE_ADDRESS + (here.empty() ? address_ : here.front()) +
                            ", code " + m.code);
            const std::string print = kept_.known[address_];
            lines.push_back(texts::FINGERPRINT);
            lines.push_back(print.substr(0, 48));
            lines.push_back(print.substr(std::min<std::size_t>(48, print.size())));
        } else {
            lines.push_back(texts::CODE + m.code);
        }
        lines.push_back(m.host ? texts::YOU_HOST : texts::WAIT_FOR_HOST);
        return note(lines);
    }
    case net::ServerType::TABLE:
        v_.table = m;
        v_.host = m.hostSeat == 0;
        dirty_ = true;
        if (m.state == net::TableState::PLAYING) play();
        return;
    case net::ServerType::ERROR:
    case net::ServerType::BYE:
        // A token that is good no more is forgotten.
        if (m.fault == net::Fault::NO_TABLE && wanted_ == Wanted::RESUME) {
            kept_.token.clear();
            keep();
        }
        return note({m.text});
    default:
        // The game's first messages may come with the table's start: they wait for it.
        early_.push_back(m);
        return;
    }
}

// The game at this window, then the page again.
void Page::play() {
    TableInfo t;
    t.code = v_.table.code;
    t.ownName = v_.fields[1].text;
    t.strong = v_.table.computers == net::Computers::STRONG;
    for (std::uint32_t s = 0; s < 4; ++s)
        t.names[s] = toWindow(v_.table.seats[s].name);
    std::string why;
    const Ending e = playTable(*client_, early_, t, why);
    disconnect();
    if (e == Ending::OVER) {
        kept_.token.clear();
        keep();
        note({texts::GAME_OVER});
    } else {
        note({why, texts::COME_BACK});
    }
    Wimdows::OnMouseLeft(pageClick);
    focus::beginWait();
}

void Page::connection() {
    if (!client_) return;
    net::ClientEvent e;
    while (client_ && client_->wait(e, std::chrono::milliseconds(0))) {
        switch (e.kind) {
        case net::ClientEvent::Kind::OPENED:
            client_->send(net::ClientMessage{});
            break;
        case net::ClientEvent::Kind::UNKNOWN_CERTIFICATE:
            fingerprint_ = e.fingerprint;
            trusting_ = true;
            note({texts::FINGERPRINT, e.fingerprint.substr(0, 48),
                  e.fingerprint.substr(std::min<std::size_t>(48, e.fingerprint.size())),
                  texts::COMPARE});
            break;
        case net::ClientEvent::Kind::MESSAGE:
            message(e.message);
            break;
        case net::ClientEvent::Kind::CLOSED:
            note({e.text});
            disconnect();
            return;
        }
    }
}

// A character goes to the line in focus; Backspace takes the last one off.
void Page::type(std::uint32_t entry) {
    const bool character = (entry & Wimdows::KEY_TYPED) != 0;
    Field* f = at_ == SERVER || at_ == NAME || at_ == CODE ? &fieldOf(v_, static_cast<Stop>(at_))
                                                           : nullptr;
    if (f == nullptr) return;
    if (!character) {
        if ((entry & 255u) == focus::BACKSPACE && !f->text.empty()) f->text.pop_back();
        dirty_ = true;
        return;
    }
    auto c = static_cast<unsigned char>(entry & 255u);
    if (c < 0x20 || f->text.size() >= f->most) return;
    if (f->upper) c = static_cast<unsigned char>(std::toupper(c));
    // An address has no blanks; a name may.
    if (at_ == SERVER && c == ' ') return;
    f->text += static_cast<char>(c);
    dirty_ = true;
}

bool Page::round() {
    if (dirty_) {
        drawPage(v_);
        if (at_ == SERVER || at_ == NAME || at_ == CODE)
            drawField(fieldOf(v_, static_cast<Stop>(at_)), true);
        focus::show(zoneOf(static_cast<Stop>(at_)));
        Wimdows::UpdateWindow();
        dirty_ = false;
    }
    Wimdows::WaitInput(POLL_MS);
    if (Wimdows::State() != Wimdows::STATE_ACTIVE) return false;
    connection();
    if (const std::uint8_t p = pressed.exchange(STOPS);
        p != STOPS && shown(v_, static_cast<Stop>(p))) {
        if (p == MENU) return false;
        at_ = p;
        dirty_ = true;
        press(static_cast<Stop>(p));
    }
    std::uint32_t entry = 0;
    while (Wimdows::GetTyped(entry)) {
        const focus::Stroke k{entry & 255u, (entry & Wimdows::KEY_SHIFT) != 0,
                              (entry & Wimdows::KEY_CTRL) != 0};
        const bool character = (entry & Wimdows::KEY_TYPED) != 0;
        if (!character && k.is(focus::ESCAPE)) return false;
        if (!character && (k.is(focus::TAB) || k.is(focus::UP) || k.is(focus::DOWN))) {
            const int step = focus::stepOf(k);
            do
                at_ = focus::moved(at_, STOPS, step);
            while (!shown(v_, static_cast<Stop>(at_)));
            dirty_ = true;
        } else if (!character && k.is(focus::RETURN)) {
            if (at_ == MENU) return false;
            if (at_ == SERVER || at_ == NAME || at_ == CODE) {
                // Return in a line goes on to what follows it.
                at_ = at_ == CODE ? static_cast<std::size_t>(JOIN) : at_ + 1;
                dirty_ = true;
            } else {
                press(static_cast<Stop>(at_));
            }
        } else {
            type(entry);
        }
    }
    return true;
}

} // namespace

Field& fieldOf(View& v, Stop s) {
    return v.fields[s == SERVER ? 0 : s == NAME ? 1 : 2];
}

const layout::Zone& zoneOf(Stop s) {
    static constexpr std::array<layout::Zone, STOPS> zones{
        layout::TOGETHER_SERVER, layout::TOGETHER_NAME,  layout::TOGETHER_NEW,
        layout::TOGETHER_JOIN,   layout::TOGETHER_CODE,  layout::TOGETHER_COMPUTERS,
        layout::TOGETHER_TIME,   layout::TOGETHER_START, layout::TOGETHER_MENU};
    return zones[s];
}

bool shown(const View& v, Stop s) {
    if (s != COMPUTERS && s != TIME && s != START) return true;
    return v.seated && v.host && v.table.state == net::TableState::WAITING;
}

void page() {
    pressed = STOPS;
    Wimdows::OnMouseLeft(pageClick);
    Wimdows::FlushKeys();
    focus::beginWait();
    Page p;
    while (p.round()) {
    }
    focus::hide();
    Wimdows::OnMouseLeft(nullptr);
}

} // namespace netplay
