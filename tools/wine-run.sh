#!/usr/bin/env bash
# Runs a Windows program under Wine, passing on the caller's QT_* variables: Wine keeps those
# from Windows programs unless they are spelled WINEQT_*. CTest's emulator for the Windows build.
set -euo pipefail
while IFS= read -r name; do
    case $name in QT_*) export "WINE$name=${!name}" ;; esac
done < <(compgen -e)
exec wine "$@"
