# The Debian packages the build needs, and those the tests add.
BUILD_PACKAGES=(g++ cmake make pkg-config libpng-dev zlib1g-dev libsdl2-dev
                unifont console-setup-linux base-files)
TEST_PACKAGES=(libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick)
