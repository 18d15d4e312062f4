#!/usr/bin/env bash
# The real program on its own Xvfb display, started or ended in ways a user's session may
# bring about. Each case shows the window.
#   hostile_e2e.sh closed-streams BISECTION DESTROY_WINDOW
#       started with stdout and stderr closed and XDG_RUNTIME_DIR unset (Qt warns of it), SIGTERM
#       ends it with exit code 0.
#   hostile_e2e.sh dead-stderr BISECTION DESTROY_WINDOW
#       started with stderr a pipe whose reader is gone and XDG_RUNTIME_DIR unset, SIGTERM ends
#       it with exit code 0.
#   hostile_e2e.sh ignored-sighup BISECTION DESTROY_WINDOW
#       started with SIGHUP ignored, as nohup does, a SIGHUP leaves it running: an error box
#       still opens after it. SIGTERM then ends it with exit code 0.
#   hostile_e2e.sh server-gone BISECTION DESTROY_WINDOW
#       the X server ends under it: it ends with exit code 1 and one line on stderr.
#   hostile_e2e.sh window-destroyed BISECTION DESTROY_WINDOW
#       another client destroys its window: it ends with exit code 0, as if the window closed.
#   hostile_e2e.sh box-destroyed BISECTION DESTROY_WINDOW
#       another client destroys the error box: it ends with exit code 0, as if the box closed.
#   hostile_e2e.sh early-signals BISECTION DESTROY_WINDOW
#       SIGTERM, SIGINT or SIGHUP at moments of start-up before the loop runs (strace delivers
#       each as a given system call begins) ends it with exit code 0.
#   hostile_e2e.sh descriptor-limits BISECTION DESTROY_WINDOW
#       under each descriptor limit from 4 to 16 it either shows its window (and SIGTERM ends it
#       with 0) or ends with a non-zero code and says why on stderr, also where a library ends it
#       from a trap or an abort (GLib with no descriptor for its wake-up pipe).
#   hostile_e2e.sh fatal-warnings BISECTION DESTROY_WINDOW
#       with QT_FATAL_WARNINGS=1, Qt's warning at start-up reaches stderr before the abort.
# Fails when Xvfb or xdotool is missing: a test that cannot run has not passed.
set -euo pipefail
case_name=$1 program=$2 destroy_window=$3
# A cross build's programs run through the emulator named here.
emulator=(${BISECTION_EMULATOR:-})

source "$(dirname "$0")/../support/tool_checks.sh"
require_tools Xvfb xdotool
[ "$case_name" = early-signals ] && require_tools strace

source "$(dirname "$0")/../../tools/x11/x_session.sh"
open_scratch
source "$(dirname "$0")/../support/form_places.sh"
source "$(dirname "$0")/../support/program_window.sh"
start_x_server

mkdir -m 700 "$scratch/runtime"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$scratch/runtime"
run=("${emulator[@]}" "$program")

program_log="$scratch/err.log"

# Cases that may end before the window shows.
case $case_name in
    early-signals)
        # The starting shell's background jobs would have SIGINT ignored, which the program
        # then leaves ignored.
        for signal in TERM INT HUP; do
            for moment in memfd_create connect; do
                env --default-signal=INT,HUP strace -qq -f -o /dev/null -e trace="$moment" \
                    -e inject="$moment:signal=$signal:when=1" "${run[@]}" 2>"$scratch/err.log" &
                program_pid=$!
                expect_exit 0
            done
        done
        echo "PASS: $case_name"
        exit 0
        ;;
    descriptor-limits)
        for limit in $(seq 4 16); do
            (ulimit -n "$limit" && exec "${run[@]}") 2>"$scratch/err.log" &
            program_pid=$!
            ended_or_shown() { ended || found Form1; }
            wait_for ended_or_shown || fail "at $limit: no end, no window"
            if alive; then
                kill -TERM "$program_pid"
                expect_exit 0
                wait_for gone Form1 || fail "at $limit: the window stayed"
                continue
            fi
            await_exit
            [ "$status" -ne 0 ] || fail "at $limit: exit code 0 with no window"
            [ -s "$scratch/err.log" ] || fail "at $limit: exit code $status and nothing on stderr"
        done
        echo "PASS: $case_name"
        exit 0
        ;;
    fatal-warnings)
        env -u XDG_RUNTIME_DIR QT_FATAL_WARNINGS=1 "${run[@]}" 2>"$scratch/err.log" &
        program_pid=$!
        await_exit
        [ "$status" -ne 0 ] || fail "exit code 0"
        grep -q 'XDG_RUNTIME_DIR not set' "$scratch/err.log" ||
            fail "exit code $status with stderr: $(cat "$scratch/err.log")"
        echo "PASS: $case_name"
        exit 0
        ;;
esac

case $case_name in
    closed-streams)
        env -u XDG_RUNTIME_DIR "${run[@]}" >&- 2>&- &
        program_pid=$!
        ;;
    dead-stderr)
        exec {dead}> >(exec true)
        wait $! # the pipe's reader has ended
        env -u XDG_RUNTIME_DIR "${run[@]}" 2>&"$dead" &
        program_pid=$!
        exec {dead}>&-
        ;;
    ignored-sighup)
        (trap '' HUP && exec "${run[@]}") 2>"$scratch/err.log" &
        program_pid=$!
        ;;
    *)
        "${run[@]}" 2>"$scratch/err.log" &
        program_pid=$!
        ;;
esac

wait_for found Form1 || fail "no window titled Form1"
window=$(window_named Form1)


case $case_name in
    closed-streams | dead-stderr)
        kill -TERM "$program_pid"
        expect_exit 0
        ;;
    ignored-sighup)
        kill -HUP "$program_pid"
        # A SIGHUP that ended the program would have done so before the loop took this click.
        click_control "$window" Button2 2>/dev/null || fail "the window went with SIGHUP"
        wait_for found "$(basename "$program")" || fail "no error box after SIGHUP"
        alive || fail "SIGHUP ended the program"
        kill -TERM "$program_pid"
        expect_exit 0
        ;;
    server-gone)
        kill "$xvfb_pid"
        wait "$xvfb_pid" || true
        xvfb_pid=
        expect_exit 1
        [ "$(wc -l <"$scratch/err.log")" -eq 1 ] && [ -n "$(tr -d '[:space:]' <"$scratch/err.log")" ] ||
            fail "stderr is not one line: $(cat "$scratch/err.log")"
        ;;
    window-destroyed)
        "${emulator[@]}" "$destroy_window" "$window"
        expect_exit 0
        ;;
    box-destroyed)
        click_control "$window" Button2 # the fields are empty
        box_title=$(basename "$program")
        wait_for found "$box_title" || fail "no error box titled $box_title"
        "${emulator[@]}" "$destroy_window" "$(window_named "$box_title")"
        expect_exit 0
        ;;
    *)
        fail "unknown case $case_name"
        ;;
esac
echo "PASS: $case_name"
