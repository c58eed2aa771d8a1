#!/bin/sh
# Builds the key decoder fuzz target and runs it for a bounded time: run.sh [seconds], 60 by
# default. Exits non-zero when the decoder crashes or breaks one of its rules.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"

cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

# The pieces of terminal key strings, so the fuzzer reaches deep into the sequences soon.
cat >"$build/keys.dict" <<'DICT'
"\x1b"
"\x1b["
"\x1bO"
"\x1b[["
"\x1b[M"
"\x1b[2$"
"~"
";"
"1;5"
"\xc3\xa9"
"\xe2\x98\xba"
"\xf0\x9f\x98\x80"
DICT

mkdir -p "$build/corpus"
cd "$build"
exec ./key_decoder_fuzz -max_total_time="$seconds" -max_len=512 -dict=keys.dict corpus
