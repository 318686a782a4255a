// A diagnostic component: placed on an object, it fetches the configuration document when it
// starts, logs the answer (or the error) and the value of starBlastInterval. Nothing reads
// its result; the game does not place it.
#pragma once

#include <string>

#include "app/ConfigDocument.h"
#include "toolkit/Component.h"

namespace gp {

class Connet : public tk::Component {
public:
    std::string url;  // defaults to the configured endpoint
    Root root;
    bool finished = false;

protected:
    void Start() override;

private:
    tk::Sequence Fetch();
};

}  // namespace gp
