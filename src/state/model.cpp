/*
 * Generates the record's constructor, which applies the in-class initialisers, and its destructor.
 */
#include "state/model.h"

namespace ws {

Model::Model() = default;
Model::~Model() = default;

}  // namespace ws
