// The module library. The exported window openers live beside the windows
// they open, in the subsystem libraries linked whole into this one.
namespace warf {
}
