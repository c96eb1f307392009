#!/usr/bin/env bash
# Copies the game's fonts from Debian's DejaVu packages, with their licence,
# and writes the alias table that maps font names used by the screens to them.
#   copy-fonts.sh OUTPUT_FOLDER
set -euo pipefail
out="$1"
src=/usr/share/fonts/truetype/dejavu
mkdir -p "$out"
for f in DejaVuSans.ttf DejaVuSans-Bold.ttf DejaVuSansCondensed-Bold.ttf; do
  install -m 644 "$src/$f" "$out/$f"
done
install -m 644 /usr/share/doc/fonts-dejavu-core/copyright "$out/LICENSE-DejaVu.txt"
cat > "$out/font-aliases.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>MyriadPro-BoldCond.ttf</key>
  <string>DejaVuSansCondensed-Bold.ttf</string>
</dict>
</plist>
PLIST
