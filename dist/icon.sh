#!/bin/sh
# Scales a PNG icon up FACTOR times by repeating pixels (nearest neighbour),
# so the small pixel-art icon stays crisp at large sizes, transparency
# included. Uses netpbm.
#   icon.sh IN.png FACTOR OUT.png
set -eu
[ $# -eq 3 ] || { echo "usage: icon.sh IN.png FACTOR OUT.png" >&2; exit 2; }
in=$1 factor=$2 out=$3

pngtopam -alphapam "$in" > "$out.pam"
pamenlarge "$factor" "$out.pam" > "$out.large.pam"
pamtopng "$out.large.pam" > "$out.tmp"
rm -f "$out.pam" "$out.large.pam"
mv "$out.tmp" "$out"
