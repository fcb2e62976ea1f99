#!/usr/bin/env bash
# Installs the Debian packages a make target needs; does nothing when all are present.
# Usage: scripts/install-deps.sh [run|test|fuzz]
#   run   (the default) what builds and runs the program
#   test  that, and what the tests and benchmarks need: GoogleTest, Google Benchmark, the PDF
#         and metafile readers they check the printouts with, and the German locale of the
#         decimal-comma pass
#   fuzz  the build tools and clang with libFuzzer for the fuzz targets (no Qt)
set -euo pipefail

mode=${1:-run}
build_tools=(cmake ninja-build g++ make)
program=(qt6-base-dev fonts-liberation2 libacl1-dev)
case "$mode" in
  run)
    packages=("${build_tools[@]}" "${program[@]}") ;;
  test)
    packages=("${build_tools[@]}" "${program[@]}"
      libgtest-dev libgmock-dev libbenchmark-dev poppler-utils
      # an independent reader of the exported metafiles
      inkscape
      # the decimal-comma pass under a real German C locale
      locales) ;;
  fuzz)
    packages=("${build_tools[@]}"
      # clang with libFuzzer and its sanitizer runtimes
      clang libclang-rt-dev
      # the engine's file writers carry access ACLs
      libacl1-dev) ;;
  *)
    echo "usage: $0 [run|test|fuzz]" >&2
    exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "$mode" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  echo "Generating the locale de_DE.UTF-8"
  if grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
  else
    echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
  fi
  $sudo locale-gen >/dev/null
fi
