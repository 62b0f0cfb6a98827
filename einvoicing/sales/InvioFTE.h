#pragma once
// The folders of the electronic invoices of sales invoices and their
// sending through the sender programs.
#include <QDate>
#include <QString>

namespace warf {

class TDataModuleLert;

// The month folder of an invoice date under the base folder: base + "/"
// (when it has none) + "yyyy/MM", created a level at a time when missing
// (the base folder must exist). With a sending switch of the user
// (FTE_AbilitaInvioRicezione or FTE_AbilitaSoloInvio "1") also the
// siblings ".tmp" and ".inv". Reports nothing: a folder that could not be
// made shows up when the file is written.
QString ComponiPercorsoFTE(TDataModuleLert& dm, const QString& cartellaBase, const QDate& data);

// Sends the XML file through the sender program "Tanzo" (or "Vimer") of the
// program folder's "TANZO" ("VIMER") with the user's FTE_NomeUtente and
// FTE_Password, awaited while events are processed. True when it ends with
// a code other than 1 to 3; codes 1 to 3, a program that does not start,
// crashes or is killed raise ErroreFTE with the message for the user. The
// invoice id is handed for the log of a later sender; unused here.
// Sends the XML file `nomeFile` of the month folder `cartella` through the
// intermediary's client programs of the program folder's "BlueNext", with
// the user's FTE_NomeUtente, FTE_Password and FTE_Mail, the company's
// FTE_NazioneCedente and FTE_PICedente, and the client chosen by
// FTE_Piattaforma (3 older client keeping a copy of the ZIP, 4 newer client
// on the test environment, 5 newer on production, otherwise the older
// one). The booked name of the file, the ZIP's file name and the archive id
// are given back as far as they were obtained, also on failure. True when
// the intermediary took the file; otherwise raises ErroreFTE with the
// message of the first failing step. The invoice id is unused.
bool InviaFTEBlueNext(TDataModuleLert& dm, const QString& cartella, const QString& nomeFile, const QString& idFattura,
                      QString& nomePrenotato, QString& nomeZip, QString& idArchivio);

bool InviaFTETANZO(TDataModuleLert& dm, const QString& file, const QString& idFattura = QString());
bool InviaFTEVIMER(TDataModuleLert& dm, const QString& file, const QString& idFattura = QString());

} // namespace warf
