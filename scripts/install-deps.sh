#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quick when they are all present.
set -euo pipefail
packages=(
  # build and test tools
  g++ cmake ninja-build ccache pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  locales
  # libraries
  libsqlite3-dev libcairo2-dev libpango1.0-dev libpng-dev libjpeg-dev libgif-dev zlib1g-dev
  libuemf-dev libwmf-dev libcups2-dev libmodbus-dev libx11-dev libxext-dev libxcursor-dev
  # font subsets the PDF exporter embeds
  libharfbuzz-dev
  # fonts the Windows face names map to (metric-compatible, or the closest in width and height)
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea fonts-wqy-microhei fonts-dejavu-extra
  # independent checkers the tests run against our output
  python3-olefile python3-pymodbus socat sqlite3 crudini imagemagick jpeginfo pngcheck emf2svg librsvg2-2 qpdf poppler-utils
  libreoffice-calc-nogui gnumeric gnuplot-nox trash-cli
  # kills a writer at a chosen system call, for the tests of what a crash leaves
  strace
  # the file-type database the save dialog asks whether an extension is known
  shared-mime-info
  # PDF standard-font widths (AFM metrics) and the HTML checker
  fonts-urw-base35 tidy
  # the XLS writer's readers, and its benchmark peer
  python3-xlrd python3-xlwt
  # the peer the plot benchmarks compare against
  python3-matplotlib
  # readers and servers the text and database export formats are loaded into (XML; SQL with
  # PostgreSQL, MariaDB and Firebird's embedded engine; LaTeX with Chinese text; RTF through
  # LibreOffice Writer; DBF, also through LibreOffice's dBase driver)
  libxml2-utils postgresql mariadb-server texlive-latex-base texlive-latex-recommended latex-cjk-chinese
  latex-cjk-chinese-arphic-gbsn00lp lmodern python3-dbfread python3-docx libreoffice-writer-nogui
  libreoffice-base-drivers
  firebird3.0-utils firebird3.0-server-core
  # the package writers: minizip, their checkers and the peers of the XLSX benchmark
  libminizip-dev libxlsxwriter-dev python3-openpyxl python3-odf python3-xlsxwriter
  # the fuzz build's compiler and libFuzzer (CI builds the fuzz targets)
  clang libclang-rt-14-dev
  # a virtual display, a window manager on it, and X input/clipboard tools for the end-to-end
  # window tests; pango-view measures text in the window manager's title font
  xvfb xauth xdotool xclip x11-utils openbox pango1.0-tools
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
# A Chinese user's UTF-8 locale, which the text exporters' read-back tests run LibreOffice under.
if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  sudo=""; [ "$(id -u)" = 0 ] || sudo=sudo
  $sudo localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
