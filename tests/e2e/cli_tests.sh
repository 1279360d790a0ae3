#!/usr/bin/env bash
# End-to-end checks of the command line, run against the real binary.
set -euo pipefail
bin="$1"
"$bin"
echo "1 passed, 0 failed"
