#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# --help and --version answer on standard output with status 0; when the answer cannot be
# written (a full disk), a line on stderr says so and the status is not 0.
#   test_answers.sh VORLAN
set -u
VORLAN=$1
fail() { echo "FAIL: $*"; exit 1; }
for option in --help --version; do
    out=$("$VORLAN" "$option") || fail "$option ended with status $?"
    [ -n "$out" ] || fail "$option said nothing"
    if [ -w /dev/full ]; then
        err=$("$VORLAN" "$option" 2>&1 >/dev/full)
        status=$?
        [ "$status" -ne 0 ] || fail "$option > /dev/full ended with status 0"
        case "$err" in
        vorlan:*) ;;
        *) fail "$option > /dev/full said nothing on stderr: '$err'" ;;
        esac
    fi
done
echo "answers checked"
