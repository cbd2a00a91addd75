#!/bin/sh
# debian-source.sh PACKAGE DEST
# Unpacks the Debian source package PACKAGE of this machine's release into
# DEST/PACKAGE, for libraries that a cross build compiles itself. It asks
# Debian's archive with apt-get, through a list of source packages of its
# own under DEST/apt, so the machine's apt configuration stays as it is.
set -eu
package=$1
dest=$2
[ -d "$dest/$package" ] && exit 0

. /etc/os-release
apt="$dest/apt"
mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$dest/download"
printf 'deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian %s main\n' \
  "$VERSION_CODENAME" > "$apt/sources.list"
set -- -q -o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent \
  -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o Debug::NoLocking=1 \
  -o APT::Sandbox::User=root
apt-get "$@" update >/dev/null
(cd "$dest/download" && apt-get "$@" source --download-only "$package" >/dev/null)
dsc=$(ls "$dest/download/${package}"_*.dsc | head -n 1)
dpkg-source --no-check -x "$dsc" "$dest/$package.partial" >/dev/null
mv "$dest/$package.partial" "$dest/$package"
