# Every program answers --help on standard output with status 0, and names an unknown option
# or a missing value on standard error with status 2, before it opens anything.
set(expect_output "${CMAKE_CURRENT_LIST_DIR}/expect_output.cmake")

# gs_cli_test(NAME TARGET STATUS STDOUT|STDERR REGEX ARGS...)
function(gs_cli_test name target status stream regex)
    add_test(NAME "cli/${name}"
        COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:${target}>;${ARGN}"
            -DSTATUS=${status} "-D${stream}=${regex}" -P "${expect_output}")
endfunction()

foreach(target gearshift gearshift-sim gearshift-sfx gearshift-promo-dev)
    gs_cli_test(${target}-help ${target} 0 STDOUT "usage: ${target} .*--help" --help)
    gs_cli_test(${target}-short-help ${target} 0 STDOUT "-h, --help" -h)
    gs_cli_test(${target}-unknown ${target} 2 STDERR "${target}: unknown option --bogus\nusage:"
        --bogus)
endforeach()

# Each option of a program is in its help.
gs_cli_test(gearshift-help-options gearshift 0 STDOUT
    "--content.*--data-dir.*--settings.*--scene.*--size.*--fullscreen.*--overlay.*--verbose.*--promo-server.*--screenshot.*--frames.*--scenario"
    --help)
gs_cli_test(sim-help-options gearshift-sim 0 STDOUT
    "--scenario.*--verbose.*--settings.*--data-dir.*--check" --help)
gs_cli_test(promo-dev-help-options gearshift-promo-dev 0 STDOUT "--port.*--mode.*--games" --help)
gs_cli_test(sfx-help-options gearshift-sfx 0 STDOUT "--list" --help)

# Values that are missing or out of range.
gs_cli_test(sim-missing-value gearshift-sim 2 STDERR "--scenario needs a value" --scenario)
gs_cli_test(sim-nothing-to-do gearshift-sim 2 STDERR "--scenario FILE, --check DIR, --replay FILE or")
gs_cli_test(sim-bad-levels gearshift-sim 2 STDERR "--autoplay 41: expected all, or level numbers"
    --autoplay 41)
gs_cli_test(sim-record-many gearshift-sim 2 STDERR "--record goes with --autoplay of one level"
    --autoplay 1-2 --record x.json)
gs_cli_test(game-bad-record gearshift 2 STDERR "--record needs a value" --record)
gs_cli_test(promo-dev-bad-port gearshift-promo-dev 2 STDERR "--port 70000: expected a port"
    --port 70000)
gs_cli_test(promo-dev-missing-value gearshift-promo-dev 2 STDERR "--games needs a value" --games)
gs_cli_test(promo-dev-bad-mode gearshift-promo-dev 2 STDERR "unknown mode loud" --mode loud)
gs_cli_test(gearshift-missing-value gearshift 2 STDERR "--scene needs a value" --scene)
