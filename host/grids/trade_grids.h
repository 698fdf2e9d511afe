// The grid definitions of the trade documents' lines and of the lists their cells choose from.
// The line checks read the lines by column number, so each grid keeps the goods name first and
// its money columns where the checks look for them.
#pragma once

namespace host {

void add_trade_grids();
// Every grid the documents, their look-ups and their prints name.
void add_document_grids();

}  // namespace host
