#pragma once
// The receipt service's settings and call log as the demo and the tests
// build them. The module reads and writes these tables but never creates
// them on a company archive: whoever runs the service maintains them.
namespace warf {

class Schema;

// OPENAPI_INI (key AMBIENTE), OPENAPI_LOG (key ID) and the generator
// ID_OPENAPI_LOG_COUNTER.
void DichiaraTabelleOpenAPI(Schema& schema);

} // namespace warf
