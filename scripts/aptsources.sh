# Reads this machine's apt sources once, for the scripts that need them (sourced, not run):
#   . scripts/aptsources.sh
#   apt_entries             every enabled "deb" entry, one a line: [OPTIONS] URI SUITE COMPONENT...
#   apt_mirror              the first Debian archive among them (not the security one)
#   apt_deb_src_list FILE   deb-src lines for this release's suites, for a private apt state
#   apt_get_source DIR PACKAGE=VERSION   fetches a source package into DIR/<package>-<upstream>
#                           with a private apt state under DIR, leaving the system's apt as it is
# Both the one-line (.list) and the deb822 (.sources) formats are read.

apt_entries() {
    local files=() f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] && files+=("$f")
    done
    ((${#files[@]})) || return 0
    awk '
        function flush(   i, j, k, nt, nu, ns, types, uris, suites, opts, deb) {
            if (nf && tolower(val["enabled"]) != "no") {
                nt = split(val["types"], types, /[ \t]+/); deb = 0
                for (i = 1; i <= nt; i++) if (types[i] == "deb") deb = 1
                opts = ""
                # A key file travels along; a key written inline cannot, and the
                # keyrings in trusted.gpg.d serve instead.
                if (val["signed-by"] ~ /^\//) opts = "[signed-by=" val["signed-by"] "] "
                nu = split(val["uris"], uris, /[ \t]+/); ns = split(val["suites"], suites, /[ \t]+/)
                if (deb)
                    for (i = 1; i <= nu; i++)
                        for (j = 1; j <= ns; j++)
                            print opts uris[i] " " suites[j] " " val["components"]
            }
            nf = 0; delete val
        }
        FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
        /^[ \t]*#/ { next }
        !deb822 && /^[ \t]*deb[ \t]/ { sub(/^[ \t]*deb[ \t]+/, ""); sub(/[ \t]*#.*/, ""); print; next }
        !deb822 { next }
        /^[ \t]*$/ { flush(); next }
        /^[ \t]/ { next } # a continued field: only an inline key has one
        {
            nf++; name = tolower(substr($0, 1, index($0, ":") - 1))
            v = substr($0, index($0, ":") + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); val[name] = v
        }
        END { flush() }' "${files[@]}" | awk 'NF && !seen[$0]++'
}

apt_mirror() {
    apt_entries | sed 's/^\[[^]]*\][[:space:]]*//' | awk '{ u = $1 }
        u ~ /^https?:\/\// && u !~ /security/ && u ~ /\/debian\/?$/ { print u; exit }'
}

apt_deb_src_list() {
    local codename
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    [[ -n $codename ]] || { echo "no VERSION_CODENAME in /etc/os-release" >&2; return 1; }
    apt_entries | awk -v release="$codename" '{
            rest = $0; sub(/^\[[^]]*\][ \t]*/, "", rest); split(rest, w, /[ \t]+/); suite = w[2]
            if (suite == release || index(suite, release "-") == 1 || index(suite, release "/") == 1)
                print "deb-src " $0
        }' >"$1"
    grep -q . "$1" || { echo "found no $codename entry in the apt sources to derive deb-src from" >&2; return 1; }
}

apt_get_source() {
    local dest=$1 package=$2 apt=$1/apt
    rm -rf "$apt"
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial"
    apt_deb_src_list "$apt/sources.list" || return 1
    local apt_opts=(
        -o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
    )
    [[ $(id -u) -ne 0 ]] || apt_opts+=(-o APT::Sandbox::User=root) # _apt cannot enter ~root
    apt-get "${apt_opts[@]}" -qq update || return 1
    (cd "$dest" && apt-get "${apt_opts[@]}" -qq source --only-source "$package" >/dev/null) || return 1
    rm -rf "$apt"
}
