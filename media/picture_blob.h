#pragma once

namespace quorvane::media {

// The packed picture resources, to register with QResource::registerResource.
const unsigned char *PicturesRccData();

} // namespace quorvane::media
