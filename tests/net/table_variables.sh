#!/bin/sh
# The table server's build of the game's libraries keeps every module variable of a game one per
# thread (VORLAN_PER_TABLE): a writable variable outside thread-local storage in those
# libraries is either one of the few that every table shares on purpose, listed here with the
# reason, or a variable somebody forgot to mark, which would mix the tables' games.
#
# Usage: table_variables.sh LIBRARY.a...
set -u
# Shared on purpose:
#  finderInUse()::finder, saveFolder()::folder: set once at the program's start (the server
#    reads no data file and saves nothing);
#  newGameId()::counter: an atomic count, for the history (which the server does not keep);
#  tableListener: the seats' listener holds no state of its own;
#  sterk pool()::sets and poolLock: the strong player's solvers, leased to one decision at a
#    time under the lock, shared by every table to spare memory;
#  std::__ioinit: the standard streams.
ALLOWED='finderInUse\(\)::finder$|saveFolder\(\)::folder$|newGameId\[abi:cxx11\]\(\)::counter$|::tableListener$|^std::__ioinit$|^sterk::\(anonymous namespace\)::pool\(\)::sets$|^sterk::\(anonymous namespace\)::poolLock$'
found=$(for a in "$@"; do objdump -t "$a"; done |
    grep -E ' O \.(bss|data)([.[:space:]]|$)' | grep -v -E '\.data\.rel\.ro|\.tbss|\.tdata' |
    awk '{print $NF}' | c++filt | sort -u | grep -v -E 'guard variable|DW\.ref|__asan|__tsan|__ubsan|__sancov' |
    grep -v -E "$ALLOWED")
if [ -n "$found" ]; then
    echo "module variables of the game that the tables would share (mark them VORLAN_PER_TABLE):"
    echo "$found"
    exit 1
fi
echo "every module variable of a game is one per table"
