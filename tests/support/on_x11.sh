#!/usr/bin/env bash
# Runs a QtTest program on a private Xvfb display with Qt's X11 platform, whose keys follow the
# X11 bindings and which has a selection clipboard, unlike the offscreen platform.
#   on_x11.sh PROGRAM [ARGUMENTS...]
# Fails when Xvfb is missing: a test that cannot run has not passed.
set -euo pipefail
source "$(dirname "$0")/../support/tool_checks.sh"
require_tools Xvfb

source "$(dirname "$0")/../../tools/x11/x_session.sh"
open_scratch
start_x_server
mkdir -m 700 "$scratch/runtime"
XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=xcb "$@"
