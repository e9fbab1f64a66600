#!/usr/bin/env bash
# An ARM JVM for the Java host test under qemu-user. Debian's arm64 or armhf JVM can not be
# installed beside the desktop's, so its package is fetched with apt-get download and unpacked
# into FOLDER, once; prints the path of its java.
#   tools/arm-jvm.sh arm64|armhf FOLDER
set -euo pipefail
case "${1:-}" in
    arm64 | armhf) arch="$1" ;;
    *) echo "arm-jvm.sh: expects arm64 or armhf, then a folder" >&2; exit 2 ;;
esac
[ -n "${2:-}" ] || { echo "arm-jvm.sh: expects a folder after $arch" >&2; exit 2; }
mkdir -p "$2"
root="$(cd "$2" && pwd)"
jre=openjdk-17-jre-headless
java="$root/usr/lib/jvm/java-17-openjdk-$arch/bin/java"
if [ ! -x "$java" ]; then
    fetch="$root.fetch"
    rm -rf "$fetch" "$root"
    mkdir -p "$fetch"
    echo "arm-jvm.sh: fetching $jre:$arch into $root" >&2
    (cd "$fetch" && apt-get download -qq "$jre:$arch" 2>/dev/null) ||
        { echo "arm-jvm.sh: apt-get download $jre:$arch failed (tools/install-deps.sh --$arch adds the architecture)" >&2; exit 1; }
    dpkg-deb -x "$fetch"/*.deb "$root"
    rm -rf "$fetch"
    # The package points its configuration at /etc, where the desktop's JVM keeps only its
    # own processor's files (jvm.cfg is per processor): point it at the unpacked copy.
    find "$root/usr" -type l -lname '/etc/*' | while read -r link; do
        ln -sfn "$root$(readlink "$link")" "$link"
    done
    [ -x "$java" ] || { echo "arm-jvm.sh: $jre:$arch holds no $java" >&2; exit 1; }
fi
echo "$java"
