#!/usr/bin/env bash
# Makes the Debian package of a release tree with cpack and reads it back: its control fields,
# its files against the list the install rules wrote at configure time, every ELF file of ours
# resolving our libraries inside the unpacked tree through its install RPATH, the desktop and
# MIME files valid, and a DESTDIR install holding the same files.
# Usage: scripts/check-package.sh <release build folder>   (run by the tree's Package test)
set -euo pipefail
build="$(cd "$1" && pwd)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "package: $*" >&2; exit 1; }

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack failed"; }
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
deb="$build/packages/zentrel_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $deb"

# Control fields.
[ "$(dpkg-deb --field "$deb" Package)" = zentrel ] || fail "the package is not named zentrel"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "the version is not $version"
depends="$(dpkg-deb --field "$deb" Depends)"
for wanted in libqt6core6 libqt6gui6 libqt6widgets6 libxml2 libgsf-1-114 cups-client xdg-utils; do
    grep -Eq "(^|, )$wanted( |,|$)" <<<"$depends" || fail "Depends lacks $wanted: $depends"
done
grep -q "zentrel\|libCorvalin\|libTessarin" <<<"$depends" && fail "Depends names a library of ours: $depends"
# No maintainer script does more than CPack's ldconfig call.
mkdir "$scratch/control"
dpkg-deb --control "$deb" "$scratch/control"
for script in preinst postinst prerm postrm; do
    [ -f "$scratch/control/$script" ] || continue
    grep -Ev '^(#!/bin/sh|set -e|if \[ "\$1" = "(configure|remove)" \]; then|[[:space:]]*ldconfig|fi|)$' \
        "$scratch/control/$script" && fail "$script does more than call ldconfig"
done

# The files: exactly those the install rules list, all under usr/, none a test, benchmark,
# fuzzer, probe or static library.
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$scratch/packaged"
sed 's|^|usr/|' "$build/installed-files.txt" | sort >"$scratch/expected"
diff -u "$scratch/expected" "$scratch/packaged" >"$scratch/diff" || { cat "$scratch/diff"; fail "the package's files differ from the install rules' list"; }
grep -v '^usr/' "$scratch/packaged" && fail "files outside usr/"
grep -Ei '(Tests|Bench|Fuzzer|FuzzReplay|Probe|Goldens|Peer)$|\.a$|/tests?/' "$scratch/packaged" \
    && fail "a test, benchmark, fuzzer, probe or static library is packaged"
# Every program, library and plug-in the tree built is packaged, but those it never installs.
while IFS= read -r built; do
    grep -qxF "$build/$built" "$build/uninstalled-files.txt" && continue
    grep -qxF "usr/$built" "$scratch/packaged" || fail "$built was built but is not packaged"
done < <(cd "$build" && find bin lib/zentrel -type f \( -name '*.so' -o -perm -u+x \) 2>/dev/null | sort)

# Unpacked: every ELF file resolves our libraries inside the tree, through its install RPATH.
root="$scratch/root"
dpkg-deb -x "$deb" "$root"
ours="$(sed -n 's|.*/\(lib[^/]*\.so\)$|\1|p' "$scratch/expected" | sort -u)"
while IFS= read -r file; do
    head -c 4 "$root/$file" | grep -q $'^\x7fELF' || continue
    case "$(dirname "$file")" in
        usr/bin) wanted='$ORIGIN/../lib/zentrel' ;;
        usr/lib/zentrel) wanted='$ORIGIN' ;;
        usr/lib/zentrel/plugins) wanted='$ORIGIN/..' ;;
        *) fail "$file: an ELF file outside bin, lib/zentrel and its plug-ins" ;;
    esac
    runpath="$(readelf -d "$root/$file" | sed -n 's/.*(R\(UN\)\{0,1\}PATH).*\[\(.*\)\]/\2/p')"
    [ "$runpath" = "$wanted" ] || fail "$file has RPATH '$runpath', not '$wanted'"
    resolved="$(env -u LD_LIBRARY_PATH ldd "$root/$file")"
    grep -q "not found" <<<"$resolved" && { echo "$resolved"; fail "$file leaves a library unresolved"; }
    grep -qF "$build" <<<"$resolved" && fail "$file resolves a library in the build tree"
    for lib in $ours; do
        line="$(grep -F "$lib =>" <<<"$resolved" || true)"
        [ -z "$line" ] && continue
        # ldd names the library by its search path ($ORIGIN/.. unresolved): compare it resolved.
        found="$(sed -n 's|.*=> \(.*\) (0x.*|\1|p' <<<"$line")"
        case "$(realpath -m "$found")/" in
            "$(realpath -m "$root/usr/lib/zentrel")"/*) ;;
            *) fail "$file finds $lib outside the package: $line" ;;
        esac
    done
done <"$scratch/packaged"

# Desktop entries with the icon they name, and MIME types (share/applications,
# share/icons/hicolor, share/mime/packages).
while IFS= read -r file; do
    case "$file" in
        usr/share/applications/*.desktop)
            desktop-file-validate "$root/$file" || fail "$file is not a valid desktop entry"
            icon="$(sed -n 's/^Icon=//p' "$root/$file")"
            ls "$root"/usr/share/icons/hicolor/*/apps/"$icon".* >/dev/null 2>&1 \
                || fail "$file names the icon '$icon', which the package does not hold"
            ;;
        usr/share/icons/*.svg) xmllint --noout "$root/$file" || fail "$file is not well-formed" ;;
        usr/share/mime/packages/*.xml) xmllint --noout "$root/$file" || fail "$file is not well-formed XML" ;;
    esac
done <"$scratch/packaged"

# Debian's own checker: no error (warnings are printed for the reader).
if command -v lintian >/dev/null; then
    lintian --fail-on error --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 \
        || { cat "$scratch/lintian.log"; fail "lintian reports errors"; }
    cat "$scratch/lintian.log"
else
    fail "lintian is missing (scripts/install-deps.sh installs it)"
fi
# The manual page reads without a warning of man's formatter.
zcat "$root/usr/share/man/man1/zentrel.1.gz" | LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l - \
    >/dev/null 2>"$scratch/man.log" || { cat "$scratch/man.log"; fail "the manual page does not format"; }
[ -s "$scratch/man.log" ] && { cat "$scratch/man.log"; fail "the manual page formats with warnings"; }

# Installed on this machine and removed again: every file of the package lands where it says,
# the MIME database learns the chart types, and purging leaves nothing of ours behind. Only as
# root (CI), and never over a copy the machine already has installed.
if [ "$(id -u)" = 0 ] && ! dpkg-query -W -f='${Status}' zentrel 2>/dev/null | grep -q installed; then
    dpkg -i "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "the package does not install"; }
    while IFS= read -r file; do
        [ -e "/$file" ] || fail "/$file is not there after the install"
    done <"$scratch/packaged"
    grep -q "application/x-zentrel-chart" /usr/share/mime/globs2 \
        || fail "the MIME database does not know the chart type after the install"
    dpkg --purge zentrel >>"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "the package does not purge"; }
    while IFS= read -r file; do
        [ -e "/$file" ] && fail "/$file is left after the purge"
    done <"$scratch/packaged"
    for folder in /usr/share/zentrel /usr/lib/zentrel /usr/share/doc/zentrel; do
        [ -e "$folder" ] && fail "$folder is left after the purge"
    done
    grep -q "zentrel" /usr/share/mime/globs2 && fail "the MIME database still names our types after the purge"
    echo "package: installed and purged, nothing left"
else
    echo "package: install and purge not tried (not root, or a copy is installed)"
fi

# A DESTDIR install holds the same files as the package.
DESTDIR="$scratch/destdir" cmake --install "$build" --prefix /usr >/dev/null
(cd "$scratch/destdir" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$scratch/installed"
diff -u "$scratch/packaged" "$scratch/installed" || fail "a DESTDIR install and the package differ"
echo "package: $(basename "$deb") checked, $(wc -l <"$scratch/packaged") files"
