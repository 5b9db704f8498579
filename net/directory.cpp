// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/directory.h"

#include <hiredis/hiredis.h>

#include <memory>

namespace net {

namespace {

struct ReplyFree {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

// A code is let go only by the server that holds it.
constexpr const char* RELEASE_SCRIPT =
    "if redis.call('get', KEYS[1]) == ARGV[1] then return redis.call('del', KEYS[1]) end "
    "return 0";

constexpr timeval TIMEOUT{2, 0};

} // namespace

Directory::Directory(std::string host, std::uint16_t port, std::string self)
    : host_(std::move(host)), port_(port), self_(std::move(self)) {}

Directory::~Directory() {
    std::lock_guard lock(m_);
    for (const std::string& code : held_) {
        if (redisContext* c = context())
            Reply(static_cast<redisReply*>(redisCommand(c, "EVAL %s 1 %s %s", RELEASE_SCRIPT,
                                                        keyOf(code).c_str(), self_.c_str())));
    }
    if (c_ != nullptr) redisFree(c_);
}

redisContext* Directory::context() {
    if (c_ != nullptr && c_->err == 0) return c_;
    if (c_ != nullptr) redisFree(c_);
    c_ = redisConnectWithTimeout(host_.c_str(), port_, TIMEOUT);
    if (c_ != nullptr && c_->err == 0) redisSetTimeout(c_, TIMEOUT);
    return c_ != nullptr && c_->err == 0 ? c_ : nullptr;
}

bool Directory::reachable(std::string& fault) {
    std::lock_guard lock(m_);
    redisContext* c = context();
    if (c == nullptr) {
        fault = "Redis at " + host_ + ":" + std::to_string(port_) + " cannot be reached";
        return false;
    }
    Reply r(static_cast<redisReply*>(redisCommand(c, "PING")));
    if (!r || r->type == REDIS_REPLY_ERROR) {
        fault = "Redis does not answer";
        return false;
    }
    return true;
}

bool Directory::claim(const std::string& code) {
    std::lock_guard lock(m_);
    redisContext* c = context();
    if (c == nullptr) return false;
    Reply r(static_cast<redisReply*>(
        redisCommand(c, "SET %s %s NX EX %u", keyOf(code).c_str(), self_.c_str(), LIFETIME)));
    const bool mine = r && r->type == REDIS_REPLY_STATUS;
    if (mine) held_.insert(code);
    return mine;
}

void Directory::release(const std::string& code) {
    std::lock_guard lock(m_);
    held_.erase(code);
    if (redisContext* c = context())
        Reply(static_cast<redisReply*>(redisCommand(c, "EVAL %s 1 %s %s", RELEASE_SCRIPT,
                                                    keyOf(code).c_str(), self_.c_str())));
}

std::string Directory::holder(const std::string& code) {
    std::lock_guard lock(m_);
    redisContext* c = context();
    if (c == nullptr) return {};
    Reply r(static_cast<redisReply*>(redisCommand(c, "GET %s", keyOf(code).c_str())));
    if (!r || r->type != REDIS_REPLY_STRING) return {};
    return std::string(r->str, r->len);
}

void Directory::renew() {
    std::lock_guard lock(m_);
    redisContext* c = context();
    if (c == nullptr) return;
    // One round trip for all: the commands are pipelined, then their replies read.
    for (const std::string& code : held_)
        redisAppendCommand(c, "SET %s %s EX %u", keyOf(code).c_str(), self_.c_str(), LIFETIME);
    for (std::size_t i = 0; i < held_.size(); ++i) {
        void* reply = nullptr;
        if (redisGetReply(c, &reply) != REDIS_OK) return;
        Reply(static_cast<redisReply*>(reply));
    }
}

} // namespace net
