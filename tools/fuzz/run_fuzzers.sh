#!/bin/bash
# Builds the fuzz targets of the file readers and of the network messages with clang (libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a while on the seed corpus.
#
#   tools/fuzz/run_fuzzers.sh [-b BUILD_DIR] [-t SECONDS] [TARGET...]
#
# TARGET is savefile, deckfile, picture or message (default: all four). BUILD_DIR defaults to build-fuzz/ in the
# repository; new inputs the fuzzer finds go to BUILD_DIR/corpus/TARGET, crashes to
# BUILD_DIR/artifacts/TARGET. The seed corpus in tests/fuzz/corpus is only read.
# The exit status is non-zero when a target fails to build or the fuzzer reports a fault.
set -euo pipefail

repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$repo/build-fuzz"
seconds=30
while getopts "b:t:" opt; do
    case "$opt" in
    b) build="$OPTARG" ;;
    t) seconds="$OPTARG" ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(savefile deckfile picture message)

cxx="${CLANGXX:-clang++}"
file_sources=("$repo/persistence/cardblock.cpp" "$repo/persistence/textio.cpp"
              "$repo/persistence/savefile.cpp" "$repo/game/records.cpp")
picture_sources=("$repo/platform/common_bmp.cpp" "$repo/platform/common_png.cpp"
                 "$repo/platform/common_picture.cpp" "$repo/platform/common_scale.cpp"
                 "$repo/platform/common_text.cpp" "$repo/platform/datafiles.cpp"
                 "$repo/persistence/xdg.cpp" "$repo/persistence/codepage.cpp")
message_sources=("$repo/net/protocol.cpp" "$repo/net/protocol_server.cpp"
                 "$repo/net/protocol_fields.cpp")
flags=(-std=c++20 -O1 -g -fno-omit-frame-pointer -fsanitize=fuzzer,address,undefined
       -fno-sanitize-recover=undefined -I "$repo")

mkdir -p "$build"
status=0
for t in "${targets[@]}"; do
    src="$repo/tools/fuzz/fuzz_$t.cpp"
    if [ ! -f "$src" ]; then
        echo "unknown fuzz target: $t" >&2
        exit 2
    fi
    bin="$build/fuzz_$t"
    echo "== building $bin"
    if [ "$t" = picture ]; then
        # shellcheck disable=SC2207
        libs=($(pkg-config --cflags --libs sdl2 SDL2_ttf fontconfig libpng))
        "$cxx" "${flags[@]}" "$src" "${picture_sources[@]}" "${libs[@]}" -o "$bin"
    elif [ "$t" = message ]; then
        "$cxx" "${flags[@]}" "$src" "${message_sources[@]}" -o "$bin"
    else
        "$cxx" "${flags[@]}" "$src" "${file_sources[@]}" -o "$bin"
    fi
    mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
    echo "== running fuzz_$t for ${seconds}s"
    if ! "$bin" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" "$repo/tests/fuzz/corpus/$t" \
        2>"$build/fuzz_$t.log"; then
        echo "fuzz_$t found a fault; see $build/fuzz_$t.log and $build/artifacts/$t/" >&2
        tail -n 40 "$build/fuzz_$t.log" >&2
        status=1
    fi
    grep -E '^stat::(number_of_executed_units|peak_rss_mb|new_units_added)' "$build/fuzz_$t.log" || true
done
exit $status
