#pragma once
// The demo's transport notes: sales notes of the demo customers and
// purchase notes of a demo supplier with their rows, the notes already
// moved with their stock movements and the progressive rows brought up to
// date; and the mending of the document types that earlier demo versions
// stored.
#include <QDate>
#include <QString>
#include <QVariant>

namespace plat {
class Database;
}

namespace warfdemo {

class Scrittura;

// One row of a demo document (a note or an invoice) moved in the head
// office's stock.
struct MovimentoRigaDemo {
    QString tipoDoc, linea, numero;
    QDate data;
    qint64 idDocumento = 0;   // 0: a movement of no document (no references)
    int nriga = 0;
    // CODICECLIENTE or CODICEFORNITORE, and its code.
    QString colonnaPersona, persona;
    QString codice, estensione;   // estensione empty: none
    double quantita = 0, prezzo = 0;
    // The movement's operation name; empty: the causal's, with the
    // document's number and date.
    QString nomeOperazione;
};

// Writes the row's movement under the causal of the document type and
// brings the article's progressive row of the opening in force at the date
// up to date; answers the movement's ID, or a null value (nothing written)
// when the type names no causal or the warehouse has no opening then.
QVariant MovimentaRigaDemo(Scrittura& w, const MovimentoRigaDemo& m);

// The document types as the readers want them: the partner kind "0"
// becomes "C" (customer) and "1" becomes "F" (supplier); the sales and
// purchase note types without a stock causal get the demo's sale and
// purchase causals, when the archive holds them. Committed; running it
// again changes nothing.
void CorreggiTipiDocumentoDemo(plat::Database& ditta);

// Writes the demo notes dated `data`, numbered on their lines after the
// notes of that year, in one transaction (committed; nothing is kept when a
// statement fails, and plat::DbError is raised). Rows take code,
// description, unit, price and VAT code from the articles; an article the
// archive lacks leaves its row out. The caller calls it only on an archive
// without note rows.
void CaricaNoteDemo(plat::Database& ditta, const QDate& data);

} // namespace warfdemo
