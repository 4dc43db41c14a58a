#!/usr/bin/env bash
# Runs the styles test under Qt's GTK platform theme on an X server, with a GTK
# settings file that asks for a dark or a light theme, as a GNOME desktop
# without a settings daemon would.
# Usage: styles_under_gtk_theme.sh STYLES_TEST dark|light
set -euo pipefail

styles_test=$1
palette=$2

source "$(dirname "$0")/../x_window.sh"
rerun_on_own_x_server 640x480x24 "$0" "$@"

config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/gtk-3.0"
prefer_dark=$([ "$palette" = dark ] && echo 1 || echo 0)
printf '[Settings]\ngtk-theme-name=Adwaita\ngtk-application-prefer-dark-theme=%s\n' \
  "$prefer_dark" >"$config/gtk-3.0/settings.ini"

XDG_CONFIG_HOME=$config QT_QPA_PLATFORM=xcb QT_QPA_PLATFORMTHEME=gtk3 QT_STYLE_OVERRIDE= \
VELMORA_EXPECT_PLATFORM_THEME=libgtk-3 VELMORA_EXPECT_PALETTE=$palette \
  "$styles_test"
