#!/usr/bin/env bash
# The ledger benchmark: PagePress against libharu on the same ledger report.
# Installs what is missing (libhpdf-dev for libharu among it), builds into build/bench and
# runs build/bench/bench/pagepress_ledger with the arguments given:
#   bench/ledger.sh [--rows 1000,10000,100000] [--repeat 3] [--keep DIR]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

build_dir="$PAGEPRESS_ROOT/build/bench"
pagepress_install_missing "${PAGEPRESS_BUILD_PACKAGES[@]}" libbenchmark-dev libhpdf-dev
pagepress_build "$build_dir" -DPAGEPRESS_TESTS=OFF -DPAGEPRESS_BENCH=ON >/dev/null
exec "$build_dir/bench/pagepress_ledger" "$@"
