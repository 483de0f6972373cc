/*
 * Supplies one shared do-nothing TableView, built on first call.
 */
#include "net/table_view.h"

namespace quorvane::net {

TableView &NullTableView()
{
    static TableView none;
    return none;
}

} // namespace quorvane::net
