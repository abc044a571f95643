#!/usr/bin/env bash
# Checks the include lines of every source file under ROOT/src against the layers:
#   - game code (the GAME_FOLDERS) includes only platform/, the game folders and standard headers;
#   - the runtime, services and render layers never include game code;
#   - platform headers include only platform/ and standard headers.
# Every forbidden include is reported as "file:line: includes HEADER: rule" on standard error,
# and the status is 1 if there was any.
# Usage: scripts/check-layers.sh ROOT GAME_FOLDER...
set -euo pipefail
if (($# < 2)); then
    echo "usage: $0 ROOT GAME_FOLDER..." >&2
    exit 2
fi
root=${1%/}
shift
games="$*"
if [[ ! -d "$root/src" ]]; then
    echo "check-layers: no src folder under $root" >&2
    exit 2
fi

# The C++ standard library's headers, the C ones by their <cname> names.
standard="algorithm any array atomic barrier bit bitset charconv chrono compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch
limits list locale map memory memory_resource mutex new numbers numeric optional ostream print
queue random ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span
sstream stack stdexcept stop_token streambuf string string_view syncstream system_error thread
tuple type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
version cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype"

cd "$root"
mapfile -t files < <(find src -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
    -o -name '*.cc' \) | LC_ALL=C sort)
((${#files[@]} > 0)) || exit 0
exec awk -v games="$games" -v standard="$standard" '
BEGIN {
    n = split(games, g, " ")
    for (i = 1; i <= n; i++) game[g[i]] = 1
    n = split(standard, s, /[ \n]+/)
    for (i = 1; i <= n; i++) std[s[i]] = 1
    bad = 0
}
FNR == 1 {
    split(FILENAME, parts, "/")
    layer = parts[2]
    if (layer in game) kind = "game"
    else if (layer == "platform") kind = "platform"
    else if (layer == "runtime" || layer == "services" || layer == "render") kind = "engine"
    else kind = ""
}
kind != "" && /^[ \t]*#[ \t]*include[ \t]*["<]/ {
    line = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", line)
    quoted = substr(line, 1, 1) == "\""
    header = substr(line, 2)
    header = substr(header, 1, index(header, quoted ? "\"" : ">") - 1)
    shown = quoted ? "\"" header "\"" : "<" header ">"

    # The folder the header is in, seen from src/ whatever ../ or src/ it starts with.
    path = header
    climbs = 0
    while (path ~ /^\.\.?\//) {
        if (substr(path, 1, 3) == "../") climbs = 1
        sub(/^\.\.?\//, "", path)
    }
    if (path ~ /^src\//) sub(/^src\//, "", path)
    folder = index(path, "/") ? substr(path, 1, index(path, "/") - 1) : ""

    if (kind == "game") {
        ok = quoted ? (!climbs && (folder == "platform" || (folder in game))) : (header in std)
        rule = "game code includes only platform/, the game folders and standard headers"
    } else if (kind == "platform") {
        ok = quoted ? (!climbs && folder == "platform") : (header in std)
        rule = "platform headers include only platform/ and standard headers"
    } else {
        ok = !(folder in game)
        rule = "the " layer " layer never includes game code"
    }
    if (!ok) {
        printf "%s:%d: includes %s: %s\n", FILENAME, FNR, shown, rule > "/dev/stderr"
        bad++
    }
}
END {
    if (bad) {
        printf "%d forbidden include%s\n", bad, bad == 1 ? "" : "s" > "/dev/stderr"
        exit 1
    }
}' "${files[@]}"
