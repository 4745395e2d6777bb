#!/usr/bin/env bash
# The desktop program's folders are layers; each may include headers only from
# its own folder and the folders below it:
#
#   app/  ->  editor/, run/  ->  cardfile/  ->  codec/, platform/
#
# editor/ and run/ stand side by side and do not include each other; nor do
# codec/ and platform/. Only run/ includes the engine's public header (mero/).
# codec/ uses Qt Core only, in its sources and in its CMake target.
# frontend/tests/ and frontend/main.cpp may include anything.
#
# Prints one line per include that breaks the rule and fails if there is any.
set -euo pipefail
cd "$(dirname "$0")/../frontend"

declare -A allowed=(
  [app]="app editor run cardfile codec platform"
  [editor]="editor cardfile codec platform"
  [run]="run cardfile codec platform mero"
  [cardfile]="cardfile codec platform"
  [codec]="codec"
  [platform]="platform"
)

# Where Qt Core's headers are, to tell a Qt Core header from one of another module.
qtcore=""
for dir in /usr/include/*/qt6/QtCore /usr/include/qt6/QtCore; do
  [[ -d $dir ]] && qtcore=$dir && break
done

status=0
for layer in "${!allowed[@]}"; do
  [[ -d $layer ]] || continue
  while IFS= read -r file; do
    lineno=0
    while IFS= read -r line; do
      lineno=$((lineno + 1))
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([A-Za-z_]+)/ ]]; then
        folder=${BASH_REMATCH[1]}
        if [[ " ${allowed[$layer]} " != *" $folder "* ]]; then
          echo "frontend/$file:$lineno: $layer/ may not include from $folder/: ${line#*#include }"
          status=1
        fi
      elif [[ $layer == codec && $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Qt[A-Za-z]*/)?(Q[A-Za-z]*)\> ]]; then
        module=${BASH_REMATCH[1]%/}
        header=${BASH_REMATCH[2]}
        if [[ -n $module && $module != QtCore ]] || [[ -n $qtcore && ! -e $qtcore/$header ]]; then
          echo "frontend/$file:$lineno: codec/ uses Qt Core only: ${line#*#include }"
          status=1
        fi
      fi
    done <"$file"
  done < <(find "$layer" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
done

# The codec library links Qt Core and nothing else.
links=$(sed -n 's/^[[:space:]]*target_link_libraries(mero2000_codec[[:space:]]\+\(PUBLIC\|PRIVATE\|INTERFACE\)[[:space:]]\+\(.*\))/\2/p' CMakeLists.txt)
if [[ $links != "Qt6::Core" ]]; then
  echo "frontend/CMakeLists.txt: mero2000_codec must link Qt6::Core only, links: ${links:-(not found)}"
  status=1
fi

if [[ $status -eq 0 ]]; then
  echo "Layers: no include from a higher layer."
fi
exit $status
