#pragma once
// The files the previews of the electronic invoices show, and the check of
// a sales invoice's instalments against its amount to pay.
#include <QString>

namespace warf {

class TDataModuleLert;

// The received file of a purchase invoice: the file of its newest log row,
// or, when that was moved, the same name under FTE_PercorsoRicevute by the
// document's year and month. Raises ErroreFTE "Documento non trovato nel
// log dei documenti scaricati", "Il documento scaricato non ha il
// riferimento al file" or "File "<path>" non trovato".
QString FileDocumentoRicevutoFTE(TDataModuleLert& dm, const QString& idFatturaAcquisto);
// The generated file of a sales invoice in its month folder (the name
// without its last seven characters + ".xml" when only that exists).
// Raises ErroreFTE "Documento non trovato" or "File "<path>" non trovato".
QString FileDocumentoEmessoFTE(TDataModuleLert& dm, const QString& idFattura);

// The received file of a purchase invoice, or the generated file of a sales
// invoice, shown through the intermediary's viewing service with the user's
// FTE_NomeUtente and FTE_Password (FTE_Piattaforma 4 newer client on the
// test environment, 5 on production, otherwise the older client); the
// request files go to the user's temporary tables folder. Raises ErroreFTE
// on every failure, with the text for the user. Answers, for the user,
// where the document went (its file, the program that shows it).
QString MostraAnteprimaDocumentoRicevuto(TDataModuleLert& dm, const QString& idFatturaAcquisto);
QString MostraAnteprimaDocumentoEmesso(TDataModuleLert& dm, const QString& idFattura);

// Whether the invoice's instalments add up to its amount to pay (net to pay,
// else the total, with the header's surcharge or discount), to the cent.
// FTE_ValidaTotScad 1: no check; 2: always compared; otherwise an invoice
// without instalments passes.
bool ValidaTotScadenzeFTE(TDataModuleLert& dm, const QString& idFattura);

} // namespace warf
