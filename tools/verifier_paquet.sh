#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a release build and checks it as a distribution and a school would:
# lintian, the menu entry and the AppStream metainfo, then the program extracted into a temporary root
# and started from a working directory elsewhere, which must find its data there and write nothing.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
echec() { echo "verifier_paquet: $*" >&2; exit 1; }

rm -f "$construction"/cadrelia_*.deb
(cd "$construction" && cpack -G DEB >/dev/null)
paquets=("$construction"/cadrelia_*.deb)
paquet=${paquets[0]}
echo "== lintian $(basename "$paquet")"
lintian -I --fail-on error,warning "$paquet" 2>&1 | { grep -v "running with root privileges" || true; }

temp=$(mktemp -d)
programme=
trap '[ -z "$programme" ] || kill "$programme" 2>/dev/null; rm -rf "$temp"' EXIT
arbre=$temp/racine
dpkg-deb -x "$paquet" "$arbre"

# Only the package's own files, in the places Debian gives them.
permis='^(usr/bin/cadrelia|usr/lib/cadrelia/.*|usr/share/cadrelia/.*|usr/share/doc/cadrelia/.*'
permis+='|usr/share/man/(fr/)?man6/cadrelia\.6\.gz|usr/share/applications/cadrelia\.desktop'
permis+='|usr/share/metainfo/org\.cadrelia\.cadrelia\.metainfo\.xml|usr/share/icons/hicolor/scalable/apps/cadrelia\.svg'
permis+='|usr/share/lintian/overrides/cadrelia)$'
intrus=$(cd "$arbre" && find . ! -type d -printf '%P\n' | grep -Ev "$permis" || true)
[ -z "$intrus" ] || echec "files outside the package's folders: $intrus"

version=$(dpkg-deb -f "$paquet" Version)
[ "$version" = "$(dpkg-parsechangelog -l "$racine/packaging/changelog" -S Version)" ] \
  || echec "the package's version $version is not the changelog's latest"
grep -q "<release version=\"${version%-*}\"" "$arbre/usr/share/metainfo/org.cadrelia.cadrelia.metainfo.xml" \
  || echec "the AppStream releases have no ${version%-*}"

# Both manual pages as a plain terminal reads them, at the common widths: no warning (a character the C
# locale cannot show), and no name broken by a hyphen at a line's end.
echo "== man --warnings (C locale)"
for page in "$arbre"/usr/share/man/man6/cadrelia.6.gz "$arbre"/usr/share/man/fr/man6/cadrelia.6.gz; do
  for largeur in 60 80 100 120; do
    avertissements=$(LC_ALL=C MANWIDTH=$largeur man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$avertissements" ] || echec "$page at $largeur columns: $avertissements"
    # A hyphen at a line's end that the page's unbroken text does not have was added by the typesetter.
    entier=$(LC_ALL=C MANWIDTH=10000 man -l "$page" 2>/dev/null)
    while read -r jointure; do
      grep -qF -- "$jointure" <<<"$entier" || echec "$page at $largeur columns: a word hyphenated ($jointure)"
    done < <(LC_ALL=C MANWIDTH=$largeur man -l "$page" 2>/dev/null | awk '
      avant != "" { match($0, /^ *[A-Za-z_]+/); print avant "-" substr($0, RSTART, RLENGTH); avant = "" }
      /[A-Za-z_]-$/ { match($0, /[A-Za-z_]+-$/); avant = substr($0, RSTART, RLENGTH - 1) }' | sed 's/- */-/')
  done
done

echo "== desktop-file-validate"
sortie=$(desktop-file-validate "$arbre/usr/share/applications/cadrelia.desktop")
[ -z "$sortie" ] || { echo "$sortie"; grep -qE "error|warning" <<<"$sortie" && echec "desktop entry"; }
echo "== appstreamcli validate-tree --pedantic"
appstreamcli validate-tree --pedantic --no-net "$arbre" | tee "$temp/appstream"
if grep -qE '^ *[EWP]: ' "$temp/appstream"; then echec "AppStream metainfo"; fi

# Started as a user would, from a working directory outside the tree, in a home of its own.
maison=$temp/maison travail=$temp/travail execution=$temp/execution
mkdir -p "$maison" "$travail" "$execution" "$temp/tmp"
chmod 700 "$execution"
demarrer() {
  cd "$travail" && exec env -i HOME="$maison" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$execution" \
    TMPDIR="$temp/tmp" QT_QPA_PLATFORM=offscreen "$arbre/usr/bin/cadrelia" "$@"
}
# Folders by name only: creating an allowed file changes its parents' times.
etat() { find "$arbre" "$maison" "$travail" \( -type d -printf '%p/\n' \) -o -printf '%p %s %T@\n' | sort; }
avant=$(etat)

echo "== cadrelia --version (extracted)"
(demarrer --version) | tee "$temp/version"
attendu="Données : $arbre/usr/share/cadrelia/
Images : $(find "$racine/data" -maxdepth 1 -type f -name '*.svg' | wc -l)
Enregistrements : $(find "$racine/data" -maxdepth 1 -type f -name '*.wav' | wc -l)
Aide : Aide.rtf"
[ "$(tail -n +2 "$temp/version")" = "$attendu" ] || echec "the extracted program did not find its data: expected
$attendu"

echo "== the window, offscreen, for 3 s"
statut=0
(demarrer) > "$temp/erreurs" 2>&1 & programme=$!
sleep 3
[ "$(readlink "/proc/$programme/exe")" = "$arbre/usr/lib/cadrelia/cadrelia" ] || echec "not the extracted program that runs"
kill -0 "$programme" 2>/dev/null || { wait "$programme" || statut=$?; cat "$temp/erreurs"; echec "the window stopped by itself (status $statut)"; }
kill -TERM "$programme"
wait "$programme" || true
programme=

# Per-user files of the program's own are allowed; nothing else may be written.
nouveaux=$(diff <(echo "$avant") <(etat) | grep '^>' | grep -Ev "^> $maison/(\.config/|\.local/|\.local/share/|\.cache/)?$" \
  | grep -Ev "^> $maison/\.(config|local/share|cache)/cadrelia" || true)
[ -z "$nouveaux" ] || echec "written outside the program's folders:
$nouveaux"
echo "== package checked: $(basename "$paquet")"
