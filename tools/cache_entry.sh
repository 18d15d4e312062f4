# Entries of the build cache that runs side by side share (Windows Qt, its source, GoogleTest):
# each is made under a lock, in a folder of its own that takes the entry's name only once
# complete, so two runs never build into one folder and a run stopped half way leaves nothing
# under the entry's name. Source it; call cache_entry_cleanup when the script ends.

cache_entry_folders=()
declare -A cache_entry_locks

# cache_entry DIR: returns 1 when DIR is complete. Otherwise takes DIR's lock (until
# cache_entry_done), waiting for a run that holds it; returns 1 if that run completed DIR, else
# removes what stopped runs left of it, sets cache_work to a new empty folder beside it and
# returns 0.
cache_entry() {
    local dir=$1 fd
    [ -f "$dir/.complete" ] && return 1
    mkdir -p "$(dirname "$dir")"
    exec {fd}>"$dir.lock"
    if ! flock -n "$fd"; then
        echo "Waiting for another run to finish $dir" >&2
        flock "$fd"
    fi
    if [ -f "$dir/.complete" ]; then
        exec {fd}>&-
        return 1
    fi
    rm -rf "$dir" "$dir".tmp-*
    cache_work="$(mktemp -d "$dir.tmp-XXXXXX")"
    cache_entry_folders+=("$cache_work")
    cache_entry_locks[$dir]=$fd
}

# cache_entry_done DIR FOLDER: marks FOLDER (cache_work or a folder inside it) complete, renames
# it to DIR in one step and releases DIR's lock.
cache_entry_done() {
    touch "$2/.complete"
    mv "$2" "$1"
    local fd=${cache_entry_locks[$1]}
    exec {fd}>&-
    unset "cache_entry_locks[$1]"
}

cache_entry_cleanup() {
    [ ${#cache_entry_folders[@]} -eq 0 ] || rm -rf "${cache_entry_folders[@]}"
}
