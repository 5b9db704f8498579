// SPDX-License-Identifier: GPL-3.0-or-later
// Module directory: the table directory several servers share in Redis (hiredis). Each table's
// code is a key naming the address of the server that holds it; a server claims a new code
// only when no server holds it, renews its codes while it holds their tables, and lets them go
// when the tables end. A server that dies leaves its codes to expire.
#pragma once

#include "net/lobby.h"

#include <cstdint>
#include <mutex>
#include <set>
#include <string>

struct redisContext;

namespace net {

class Directory : public Registry {
  public:
    // Seconds a code lives in the directory without being renewed.
    static constexpr std::uint32_t LIFETIME = 60;

    Directory(std::string host, std::uint16_t port, std::string self);
    ~Directory() override;

    // Whether Redis answers; the reason when it does not.
    bool reachable(std::string& fault);
    bool claim(const std::string& code) override;
    void release(const std::string& code) override;
    std::string holder(const std::string& code) override;
    std::string self() const override { return self_; }
    // Renews every code this server holds.
    void renew();

    static std::string keyOf(const std::string& code) { return "vorlan:table:" + code; }

  private:
    // The connection, made again when it was lost; null when Redis cannot be reached.
    redisContext* context();

    const std::string host_;
    const std::uint16_t port_;
    const std::string self_;
    std::mutex m_;
    redisContext* c_ = nullptr;
    std::set<std::string> held_;
};

} // namespace net
