# Bash completion for velmora, velmora-pack and velmora-reg.

# Scripts first: *.vel files and folders; any file when none matches.
_velmora_scripts()
{
    _filedir vel
    [ ${#COMPREPLY[@]} -gt 0 ] || _filedir
}

# _velmora_options_or_scripts OPTIONS: the options for a word starting with -, else scripts.
_velmora_options_or_scripts()
{
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$1" -- "$cur"))
        return
    fi
    _velmora_scripts
}

_velmora()
{
    local cur prev words cword
    _init_completion || return

    case $prev in
        --transcript | --robot)
            _filedir
            return
            ;;
    esac

    # Options stand only before the script; after it every word belongs to the script.
    local index checking=
    for ((index = 1; index < cword; index++)); do
        case ${words[index]} in
            --check) checking=1 ;;
            --strict) ;;
            --transcript | --robot) ((index++)) ;;
            --) ((index++)); break ;;
            -*) ;;
            *) break ;;
        esac
    done
    if [ -z "$checking" ] && [ $index -lt $cword ]; then
        _filedir
        return
    fi

    if [ -n "$checking" ]; then
        _velmora_options_or_scripts '--strict'
        return
    fi
    _velmora_options_or_scripts '--transcript --robot --headless --check --open --trace --help --version --'
}

_velmora_pack()
{
    local cur prev words cword
    _init_completion || return

    case $prev in
        -o | --output | --runtime)
            _filedir
            return
            ;;
    esac
    _velmora_options_or_scripts '-o --output --runtime --bundle --help --version'
}

_velmora_reg()
{
    local cur prev words cword
    _init_completion || return

    case $prev in
        --store)
            _filedir sqlite
            return
            ;;
        --type)
            COMPREPLY=($(compgen -W 'sz expand_sz binary dword multi_sz' -- "$cur"))
            return
            ;;
    esac

    # The command is the first word that is neither an option nor the store's file.
    local index command= position=0
    for ((index = 1; index < cword; index++)); do
        case ${words[index]} in
            --store | --type) ((index++)) ;;
            -*) ;;
            *)
                if [ -z "$command" ]; then
                    command=${words[index]}
                else
                    ((position++))
                fi
                ;;
        esac
    done

    if [ -z "$command" ]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W '--store --help --version' -- "$cur"))
        else
            COMPREPLY=($(compgen -W 'list get set delete export check' -- "$cur"))
        fi
        return
    fi
    case $command in
        list | get | set | delete | export)
            if [ $position -eq 0 ]; then
                # Keys start at a root; the rest of the path is the user's to type.
                COMPREPLY=($(compgen -W 'HKCU HKLM HKCR HKU HKCC HKDD HKEY_CURRENT_USER HKEY_LOCAL_MACHINE HKEY_CLASSES_ROOT HKEY_USERS HKEY_CURRENT_CONFIG HKEY_DYN_DATA' -- "$cur"))
            elif [ "$command" = set ] && [[ $cur == -* ]]; then
                COMPREPLY=($(compgen -W '--type' -- "$cur"))
            fi
            ;;
    esac
}

complete -F _velmora velmora
complete -F _velmora_pack velmora-pack
complete -F _velmora_reg velmora-reg
