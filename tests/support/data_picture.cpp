/*
 * Caches picture reads for the whole run, failed ones included, in a static map whose element
 * references stay valid as it grows.
 */
#include "tests/support/data_picture.h"

#include <map>

namespace vga400::test {

const std::optional<PcxPicture>& data_picture(const std::string& name) {
    static std::map<std::string, std::optional<PcxPicture>> read;
    auto found = read.find(name);
    if (found == read.end())
        found = read.emplace(name, read_pcx_picture(std::string(VGA400_DATA_DIR) + "/" + name)).first;
    return found->second;
}

}  // namespace vga400::test
