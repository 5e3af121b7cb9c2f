#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CI only: a real default printer for the end-to-end print test. Installs CUPS
# with the cups-pdf back end, starts the scheduler and makes a cups-pdf queue
# named PDF the default printer; printed jobs land as PDF files in the job
# owner's ~/PDF/ folder. Never run by ./scripts/test: it starts a daemon and
# changes the system's printers.
set -euo pipefail

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

missing=()
for p in cups printer-driver-cups-pdf; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# lpstat -r succeeds either way; its words tell.
scheduler_running() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

# The scheduler may already run (a package's post-install script or an
# earlier call); start it only when it does not.
if ! scheduler_running; then
  $sudo /usr/sbin/cupsd
fi
for _ in $(seq 1 50); do
  scheduler_running && break
  sleep 0.2
done
if ! scheduler_running; then
  echo "ci-printer: the CUPS scheduler did not start" >&2
  exit 1
fi

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
if ! lpstat -p PDF >/dev/null 2>&1; then
  if [ -f "$ppd" ]; then
    $sudo lpadmin -p PDF -v cups-pdf:/ -E -P "$ppd"
  else
    $sudo lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd
  fi
fi
$sudo lpadmin -d PDF
echo "ci-printer: $(lpstat -d)"
