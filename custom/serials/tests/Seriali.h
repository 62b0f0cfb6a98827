#pragma once
// Test support of the serial tools: the customer tools' installation with
// the article, document, order and serial register tables, and the lines a
// serial swap reads.
#include "articles/data/SchemaArticoli.h"
#include "custom/tests/Strumenti.h"
#include "documents/core/data/SchemaDocumenti.h"
#include "documents/customer_orders/data/SchemaOrdC.h"
#include "picking/data/SchemaPicking.h"

namespace prova {

class Seriali : public Strumenti {
protected:
    void dichiaraAltreTabelle(warf::Schema& s) override
    {
        warf::DichiaraSchemaArticoli(s);
        warf::DichiaraSchemaDocumenti(s);
        warf::DichiaraSchemaOrdC(s);
        warf::DichiaraSchemaPicking(s);
    }
    QString nomeAltreTabelle() const override { return QStringLiteral("+seriali"); }

    // A register row: barcode, article, size, present, outgoing note (0 none).
    void seriale(const QString& barcode, const QString& articolo, const QString& taglia, int presente, int nota = 0)
    {
        exec(QStringLiteral("INSERT INTO ANASERMAG (CODICESERIALE, CODICEBARCODE, CODICEARTICOLO, ESTENSIONECODICE, STATUS, "
                            "PRESENTE, RIFLINEADOCUSCITA, RIFIDDOCUSCITA, RIFNRIGADOCUSCITA, RIFLINEADOCINGRESSO) VALUES "
                            "(GEN_ID(CODICEANASERMAGCOUNTER, 1), '%1', '%2', '%3', 1, %4, %5, %6, %7, 'DCAR1')")
                 .arg(barcode, QString(articolo).replace(QLatin1Char('\''), QStringLiteral("''")), taglia)
                 .arg(presente)
                 .arg(nota ? QStringLiteral("'DDT1'") : QStringLiteral("NULL"),
                      nota ? QString::number(nota) : QStringLiteral("NULL"), nota ? QStringLiteral("1") : QStringLiteral("NULL")));
    }
    QString registro(const QString& barcode)
    {
        return sql(QStringLiteral("SELECT PRESENTE || ';' || COALESCE(RIFIDDOCUSCITA, '') FROM ANASERMAG WHERE CODICEBARCODE "
                                  "= '%1'")
                       .arg(barcode));
    }
};

} // namespace prova
