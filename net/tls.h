// SPDX-License-Identifier: GPL-3.0-or-later
// The TLS settings of both ends: TLS 1.2 or newer, a server's certificate and key, a client's
// trust in the system's authorities (and in one more certificate where given).
#pragma once

#include "net/secure.h"

#include <boost/asio/ssl/context.hpp>

#include <memory>
#include <string>

namespace net::tls {

// Null with the reason when the certificate or key cannot be used.
std::shared_ptr<boost::asio::ssl::context> serverContext(const secure::Identity& id,
                                                         std::string& fault);
std::shared_ptr<boost::asio::ssl::context> clientContext(const std::string& authority = "");

} // namespace net::tls
