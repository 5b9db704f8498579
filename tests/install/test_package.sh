#!/usr/bin/env bash
# The Debian package as `make package` builds it: the game alone, configured for /usr with the
# Debian layout, built, packed by CPack and checked by lintian, which must report no error and
# no warning (and no missing hardening); the program is in /usr/games.
#
# Usage: test_package.sh SOURCE_DIR CMAKE CPACK
set -u
SKIP=77
[ $# -eq 3 ] || { echo "usage: $0 SOURCE_DIR CMAKE CPACK"; exit 2; }
SOURCE=$1
CMAKE=$2
CPACK=$3
for tool in lintian dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit $SKIP; }
done
fail() { echo "FAIL: $*"; exit 1; }
WORK=$(mktemp -d /tmp/vorlan_package_XXXXXX)
trap 'rm -rf "$WORK"' EXIT

"$CMAKE" -S "$SOURCE" -B "$WORK/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_INSTALL_PREFIX=/usr -DVORLAN_TESTS=OFF -DVORLAN_TOOLS=OFF -DVORLAN_DEBIAN=ON \
    -DVORLAN_WERROR=ON >"$WORK/configure.log" 2>&1 || { cat "$WORK/configure.log"; fail "configure"; }
"$CMAKE" --build "$WORK/build" -j 4 >"$WORK/build.log" 2>&1 || { tail -30 "$WORK/build.log"; fail "build"; }
(cd "$WORK/build" && "$CPACK" -G DEB) >"$WORK/cpack.log" 2>&1 || { cat "$WORK/cpack.log"; fail "cpack"; }
DEB=$(ls "$WORK"/build/vorlan_*.deb 2>/dev/null | head -1)
[ -n "$DEB" ] || fail "no package was made"

CONTENTS=$(dpkg-deb -c "$DEB")
for path in ./usr/games/vorlan ./usr/share/doc/vorlan/copyright ./usr/share/doc/vorlan/changelog.gz \
    ./usr/share/man/man6/vorlan.6.gz ./usr/share/vorlan/intro.bmp \
    ./usr/share/applications/io.github.vorlan.Vorlan.desktop; do
    grep -q " $path\$" <<<"$CONTENTS" || fail "the package holds no $path"
done
grep -q " ./usr/bin/" <<<"$CONTENTS" && fail "the package puts something in /usr/bin"

# Info tags are shown too, so that missing hardening is seen; errors and warnings fail.
REPORT=$(lintian -I "$DEB" 2>&1 | grep -v "running with root privileges")
echo "$REPORT"
if grep -Eq "^[EW]: " <<<"$REPORT"; then fail "lintian reports errors or warnings"; fi
if grep -q "hardening-no" <<<"$REPORT"; then fail "the program is not hardened"; fi
echo "PASS: $(basename "$DEB")"
