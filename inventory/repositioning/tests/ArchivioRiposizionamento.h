#pragma once
// The counting archive made ready for moves between locations and for the
// scanner inventory: the serial register, the cartons and the entry lines,
// locations "L1" and "L2" of warehouse 1 and "ALTROMAG" of warehouse 2, the
// repositioning settings with the non-located tag "NONUB-", and helpers for
// stock at a location, serials and cartons.
#include "documents/core/data/SchemaDocumenti.h"
#include "testing/magazzino/ArchivioConteggi.h"
#include "picking/data/SchemaPicking.h"

namespace testing_support {

class ArchivioRiposizionamento : public ArchivioConteggi {
public:
    ArchivioRiposizionamento()
    {
        warf::Schema s;
        warf::DichiaraSchemaPicking(s);
        warf::DichiaraSchemaColliDocumenti(s);
        s.addColumns(QStringLiteral("LINEE"), {warf::Colonna("NOME", "VARCHAR(10)", true),
                                               warf::Colonna("MAGAZZINOCOLLEGATO", "INTEGER")});
        warf::DichiaraSchemaInventario(s);
        inst.applyCompanySchema(s);
        esegui(QStringLiteral("INSERT INTO LINEE (NOME, MAGAZZINOCOLLEGATO) VALUES ('DCAR1', 1)"));
        esegui(QStringLiteral("INSERT INTO LINEE (NOME, MAGAZZINOCOLLEGATO) VALUES ('DCAR2', 2)"));
        esegui(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE) VALUES ('SC', 'Scaffale')"));
        esegui(QStringLiteral("INSERT INTO UBICAZIONICLASS1 (CODICE, DESCRIZIONE) VALUES ('PA', 'Pallet')"));
        Ubicazione(1, QStringLiteral("L1"));
        Ubicazione(1, QStringLiteral("L2"));
        Ubicazione(2, QStringLiteral("ALTROMAG"));
    }

    void ImpostazioniRiposiz()
    {
        tabx(QStringLiteral("NomeRiposiz"), QStringLiteral("RIPOS 2025"));
        tabx(QStringLiteral("NomeRettRiposiz"), QStringLiteral("Riposizionamento"));
        tabx(QStringLiteral("CauRettDecRiposiz"), QStringLiteral("RN"));
        tabx(QStringLiteral("CauRettIncRiposiz"), QStringLiteral("RP"));
        tabx(QStringLiteral("CliRettDecRiposiz"), QStringLiteral("C1"));
        tabx(QStringLiteral("ForRettIncRiposiz"), QStringLiteral("F1"));
        tabx(QStringLiteral("TagNonUbicato"), QStringLiteral("NONUB-"));
    }

    void Ubicazione(int magazzino, const QString& codice)
    {
        esegui(QStringLiteral("INSERT INTO UBICAZIONI (MAGAZZINO, CODICEUBICAZIONE, CLASSIFICAZIONE1) VALUES (:M, :C, 'SC')"),
               {{"M", magazzino}, {"C", codice}});
    }

    // A purchase of the article into warehouse 1 at the location (empty:
    // none), with the location's stock row as the movements give it.
    void CaricoInUbicazione(const QString& articolo, double quantita, const QString& ubicazione)
    {
        esegui(QStringLiteral("INSERT INTO MOVMAG (ID, MAGAZZINO, CAUSALE, DATA, CODICEARTICOLO, QUANTITA, PREZZO, "
                              "UBICAZIONE) VALUES (GEN_ID(IDMOVMAGCOUNTER, 1), 1, 'CA', :D, :A, :Q, 4, :U)"),
               {{"D", QDate::currentDate().addDays(-5)},
                {"A", articolo},
                {"Q", quantita},
                {"U", ubicazione.isEmpty() ? QVariant() : QVariant(ubicazione)}});
        if (!ubicazione.isEmpty()) GiacenzaUbicazione(articolo, ubicazione, quantita);
    }
    void GiacenzaUbicazione(const QString& articolo, const QString& ubicazione, double quantita)
    {
        esegui(QStringLiteral("UPDATE OR INSERT INTO UBICAZIONIGIACENZE (MAGAZZINO, CODICEUBICAZIONE, CODICEARTICOLO, "
                              "ESTENSIONECODICE, QUANTITAPRESENTE) VALUES (1, :U, :A, '', COALESCE((SELECT "
                              "G.QUANTITAPRESENTE FROM UBICAZIONIGIACENZE G WHERE G.MAGAZZINO = 1 AND G.CODICEUBICAZIONE "
                              "= :U AND G.CODICEARTICOLO = :A AND G.ESTENSIONECODICE = ''), 0) + :Q) MATCHING (MAGAZZINO, "
                              "CODICEUBICAZIONE, CODICEARTICOLO, ESTENSIONECODICE)"),
               {{"U", ubicazione}, {"A", articolo}, {"Q", quantita}});
    }
    QString StockUbicazione(const QString& articolo, const QString& ubicazione)
    {
        return scalare(QStringLiteral("SELECT CAST(QUANTITAPRESENTE AS INTEGER) FROM UBICAZIONIGIACENZE WHERE MAGAZZINO = 1 "
                                      "AND CODICEARTICOLO = :A AND CODICEUBICAZIONE = :U"),
                       {{"A", articolo}, {"U", ubicazione}});
    }

    // A serial that came in on the line of `magazzino`, in stock unless
    // said otherwise, placed where given (empty: nowhere).
    void Seriale(const QString& barcode, int magazzino = 1, bool presente = true, int magUbic = 0,
                 const QString& ubicazione = QString())
    {
        esegui(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, PRESENTE, RIFLINEADOCINGRESSO, MAGUBIC, "
                              "UBICAZIONE) VALUES (GEN_ID(CODICEANASERMAGCOUNTER, 1), :B, :A, :P, :L, :MU, :U)"),
               {{"B", barcode},
                {"A", barcode.left(12)},
                {"P", presente ? 1 : 0},
                {"L", magazzino == 1 ? QStringLiteral("DCAR1") : QStringLiteral("DCAR2")},
                {"MU", magUbic == 0 ? QVariant() : QVariant(magUbic)},
                {"U", ubicazione.isEmpty() ? QVariant() : QVariant(ubicazione)}});
    }
    // A carton holding the serials (a code not in the register too).
    void Cartone(const QString& codice, const QStringList& seriali)
    {
        const int id = scalare(QStringLiteral("SELECT GEN_ID(IDPKLISTCOLLICOUNTER, 1) FROM RDB$DATABASE")).toInt();
        esegui(QStringLiteral("INSERT INTO PKLISTCOLLI (ID, CODICE) VALUES (:ID, :C)"), {{"ID", id}, {"C", codice}});
        for (const QString& s : seriali)
            esegui(QStringLiteral("INSERT INTO PKLISTARTICOLI (IDCOLLO, SERIALEUSCITO) VALUES (:ID, :S)"),
                   {{"ID", id}, {"S", s}});
    }
    // Where the register places the serial: "warehouse/location".
    QString Posto(const QString& barcode)
    {
        return scalare(QStringLiteral("SELECT COALESCE(CAST(MAGUBIC AS VARCHAR(5)), '') || '/' || COALESCE(UBICAZIONE, '') "
                                      "FROM ANASERMAG WHERE CODICEBARCODE = :B"),
                       {{"B", barcode}});
    }
};

} // namespace testing_support
