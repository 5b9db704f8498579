// SPDX-License-Identifier: GPL-3.0-or-later
// The bidding screen's own bookkeeping, for the bidding phase of this module.
#pragma once

namespace Ask {

// A bidding phase begins: from here until Clear_Ask, HOLMAR's bid and level are kept, to be
// shown again beside the contract box, whose fill runs over his bid line.
void OpenBidLines();

} // namespace Ask
