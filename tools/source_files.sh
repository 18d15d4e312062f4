# Sourced by the scripts that work on the project's own files.
# source_files [PATTERN...]: the tree's files matching the patterns (all without any), relative
# to the current folder, which is the tree's root, each ended by a NUL. In a clone: git's tracked
# files and the untracked ones it does not ignore. In a tree unpacked from the source archive,
# with no .git: every file and symbolic link outside the build folders. No link is followed.
source_files() {
    if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$PWD" ]; then
        git ls-files -z --cached --others --exclude-standard -- "$@"
    else
        local names=(-true)
        if [ $# -gt 0 ]; then
            names=(-false)
            local pattern
            for pattern in "$@"; do names+=(-o -name "$pattern"); done
        fi
        find . -path './build*' -prune -o -path ./.git -prune -o \( -type f -o -type l \) \
            \( "${names[@]}" \) -printf '%P\0'
    fi
}
