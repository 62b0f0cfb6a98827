/*
 * Tests the criteria of the order search page by the orders they find and by the summary they
 * produce. The fixture builds a list query that asks the page for its conditions at each opening,
 * so a test fills in the fields, calls trovati() to reopen the list and then reads the numbers and
 * the summary. The last test covers an order that the current criteria hide.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <algorithm>
#include <memory>

#include "documents/customer_orders/list/FrameOrdCRicerche.h"
#include "framework/context/TabXForm.h"
#include "framework/db/ErroreSql.h"
#include "platform/ui/Messages.h"
#include "testing/documents/ArchivioNote.h"
#include "testing/documents/ListaDocumenti.h"

using namespace warf;

namespace {

// The search page over an orders list of line "ORD" composed as the order
// editor composes it: the headers joined to their customer, then the
// page's conditions.
class RicercheOrdini : public testing_support::ArchivioNote {
protected:
    void TearDown() override
    {
        // The page holds a pointer to the list, and the list works on the context's database, so
        // they go in that order, before the base releases the rest.
        ricerche.reset();
        lista.reset();
        ArchivioNote::TearDown();
    }

    TFrameOrdCRicerche& apri()
    {
        slot = contesto(utente);
        TTabXForm* c = *slot;
        // The list uses the context's own archive and main transaction.
        lista = std::make_unique<plat::Query>(&c->IBDatabase1, &c->IBTransaction1);
        ricerche = std::make_unique<TFrameOrdCRicerche>();
        ricerche->SlotContesto = slot;
        ricerche->QueryLista = lista.get();
        ricerche->Inizializza();
        // The statement is composed again at each opening, so fields changed after apri() count
        // from the next reopening. The summary is stored on the same occasion.
        testing_support::ComponiAdOgniApertura(*lista, [this](QStringList& sql, ParametriSql& parametri) {
            sql << QStringLiteral("SELECT ORDC.*, CLIENTI.RAGSOC FROM ORDC")
                << QStringLiteral("LEFT JOIN CLIENTI ON (ORDC.CODICECLIENTE=CLIENTI.CODICE)")
                << QStringLiteral("WHERE ORDC.LINEA = :LINEA");
            parametri.emplace_back(QStringLiteral("LINEA"), QStringLiteral("ORD"));
            riepilogo = ricerche->AggiungiSQLCriteriDiRicerca(sql, parametri);
        });
        ricerche->AbilitaControlli(true);
        return *ricerche;
    }

    // The numbers the list holds under the criteria, sorted.
    QStringList trovati() { return testing_support::NumeriRiaperti(*lista); }

    TTabXForm** slot = nullptr;
    std::unique_ptr<plat::Query> lista;
    std::unique_ptr<TFrameOrdCRicerche> ricerche;
    QString riepilogo;
};

TEST_F(RicercheOrdini, NumberAloneIsAPartAndWithAnEndNumberATextRange)
{
    // The numbers are texts and sort as such: 0120, 100, 12, 5. The part 12 is found in 0120 and
    // 12 but not in 100 or 5.
    for (const char* n : {"5", "12", "0120", "100"}) ordine(QStringLiteral("ORD"), QString::fromLatin1(n));
    ordine(QStringLiteral("ORD2"), QStringLiteral("12"));   // another line: never listed
    TFrameOrdCRicerche& f = apri();
    struct Caso {
        const char *da, *a;
        QStringList attesi;
        const char* riepilogo;
    };
    // With both fields filled the bounds are compared as text, so the range from 12 to 100 is
    // empty although it looks merely reversed as numbers. With both empty, no condition is added.
    const Caso casi[] = {
        {"12", "", {"0120", "12"}, "UPPER(NDOCUMENTO) LIKE %12%;"},
        // As text "12" lies after "100" and "0120" before it.
        {"100", "12", {"100", "12"}, "UPPER(NDOCUMENTO) >= 100;UPPER(NDOCUMENTO) <= 12;"},
        {"12", "100", {}, "UPPER(NDOCUMENTO) >= 12;UPPER(NDOCUMENTO) <= 100;"},
        {"", "", {"0120", "100", "12", "5"}, ""},
    };
    for (const Caso& c : casi) {
        f.EditNumero->setText(QString::fromLatin1(c.da));
        f.EditNumeroFine->setText(QString::fromLatin1(c.a));
        // This call reopens the list and refreshes the summary, so it must come before the check
        // of riepilogo, which would otherwise still hold the previous case.
        EXPECT_EQ(trovati(), c.attesi) << c.da << ".." << c.a;
        EXPECT_EQ(riepilogo, QString::fromLatin1(c.riepilogo));
    }
}

TEST_F(RicercheOrdini, StartDateAloneIsThatDayAndInvalidDatesOrIdsAddNothing)
{
    const qint64 id15 = ordine(QStringLiteral("ORD"), QStringLiteral("15"), QDate(2024, 4, 15));
    // Each order's number is the day of its date, so the expected numbers read directly as days.
    for (int g : {10, 20}) ordine(QStringLiteral("ORD"), QString::number(g), QDate(2024, 4, g));
    TFrameOrdCRicerche& f = apri();
    const QString s15 = QString::number(id15);
    struct Caso {
        const char *da, *a;
        QString id;
        QStringList attesi;
        QString riepilogo;
    };
    // An end date alone leaves the start open. 31 February does not exist and 1x is not an id, so
    // that case adds no condition and finds all three orders.
    const Caso casi[] = {
        {"15/04/2024", "", QString(), {"15"}, QStringLiteral("DATADOCUMENTO=15/04/2024;")},
        {"10/04/2024", "15/04/2024", QString(), {"10", "15"},
         QStringLiteral("DATADOCUMENTO>=10/04/2024;DATADOCUMENTO<=15/04/2024;")},
        {"", "10/04/2024", QString(), {"10"}, QStringLiteral("DATADOCUMENTO<=10/04/2024;")},
        {"31/02/2024", "", QStringLiteral("1x"), {"10", "15", "20"}, QString()},
        {"", "", s15, {"15"}, QStringLiteral("ID=") + s15 + QLatin1Char(';')},
    };
    for (const Caso& c : casi) {
        f.EditDataDoc->setText(QString::fromLatin1(c.da));
        f.EditDataDocFine->setText(QString::fromLatin1(c.a));
        f.EditID->setText(c.id);
        EXPECT_EQ(trovati(), c.attesi) << c.da << ".." << c.a << " " << c.id.toStdString();
        EXPECT_EQ(riepilogo, c.riepilogo);
    }
    // Values are bound, the date as a date.
    f.EditDataDoc->setText(QStringLiteral("15/04/2024"));
    // The last case left an id in this field, which would bind a second value and break the count
    // of one.
    f.EditID->clear();
    QStringList sql;
    ParametriSql p;
    f.AggiungiSQLCriteriDiRicerca(sql, p);
    ASSERT_EQ(p.size(), 1u);
    // The value must travel as a date and not as text, and the statement must not contain the
    // year.
    EXPECT_EQ(p[0].second.typeId(), QMetaType::QDate);
    EXPECT_FALSE(sql.join(QString()).contains(QStringLiteral("2024")));
}

TEST_F(RicercheOrdini, RowTextFindsDescriptionCodesAndSerialInAnyCase)
{
    const qint64 a = ordine(QStringLiteral("ORD"), QStringLiteral("A"));
    const qint64 b = ordine(QStringLiteral("ORD"), QStringLiteral("B"), QDate(2024, 7, 1), QStringLiteral("1500"));
    // Having no rows, this order can never match the row text; only the customer criteria further
    // down find it.
    ordine(QStringLiteral("ORD"), QStringLiteral("C"));   // no rows
    rigaOrdine(a, 1, QStringLiteral("ART3"), QStringLiteral("Vite zincata"), 2, 1);
    // The description is stored with an acute accent in place of the apostrophe, which the l'omb
    // case has to match.
    rigaOrdine(b, 1, QStringLiteral("ART4"), QStringLiteral("L\u00B4ombrello"), 1, 5, 22, QStringLiteral("SN-77"),
               QStringLiteral("CLI-X9"));
    TFrameOrdCRicerche& f = apri();
    EXPECT_EQ(f.ButtonCliente->text(), QStringLiteral("&Cliente"));

    struct Caso {
        const char* testo;
        QStringList attesi;
    };
    // Each of the first five texts matches through a different column or spelling, in upper or
    // lower case. The last is a part of both ART3 and ART4, so both orders come back.
    const Caso casi[] = {
        {"ZINCATA", {"A"}},    // description
        {"art4", {"B"}},       // article code
        {"cli-x", {"B"}},      // customer's article code
        {"sn-7", {"B"}},       // serial
        {"l'omb", {"B"}},      // a typed apostrophe matches the stored acute accent
        {"art", {"A", "B"}},
    };
    for (const Caso& c : casi) {
        f.EditTestoContenuto->setText(QString::fromUtf8(c.testo));
        EXPECT_EQ(trovati(), c.attesi) << c.testo;
    }
    // The summary belongs to the last case and repeats the text as it was typed, while the
    // customer criteria below show theirs in capitals.
    EXPECT_EQ(riepilogo, QStringLiteral("Testo contiene \"art\";"));

    // The customer's code and name, on the list's join.
    f.EditTestoContenuto->clear();
    f.MemoRagSoc->setPlainText(QStringLiteral("bianchi"));
    EXPECT_EQ(trovati(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(riepilogo, QStringLiteral("UPPER(RAGSOC) LIKE %BIANCHI%;"));
    f.MemoRagSoc->clear();
    // The code is searched as a part: 100 is contained in 1000, the customer of A and C, but not
    // in 1500, the customer of B.
    f.EditCodiceCliente->setText(QStringLiteral("100"));
    EXPECT_EQ(trovati(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(riepilogo, QStringLiteral("UPPER(CODICECLIENTE) LIKE %100%;"));
}

TEST_F(RicercheOrdini, OrderOutsideTheCriteriaClearsThemWithTheWarning)
{
    // The criterion 12 is contained in 0012 but not in 0300, so one order is inside the filter and
    // the other outside it.
    const qint64 dentro = ordine(QStringLiteral("ORD"), QStringLiteral("0012"));
    const qint64 fuori = ordine(QStringLiteral("ORD"), QStringLiteral("0300"));
    TFrameOrdCRicerche& f = apri();
    f.EditNumero->setText(QStringLiteral("12"));
    f.MemoRagSoc->setPlainText(QStringLiteral("rossi"));

    plat::ScriptedMessages msg;
    EXPECT_TRUE(f.PresenzaInGriglia(QString::number(dentro)));
    EXPECT_TRUE(msg.shown().empty());
    // The order is not in the filtered list, so the answer is false, the warning is shown and the
    // number criterion is emptied.
    EXPECT_FALSE(f.PresenzaInGriglia(QString::number(fuori)));
    EXPECT_EQ(msg.texts(),
              QStringList{QStringLiteral("ANNULLAMENTO FILTRO CORRENTE PER CONSENTIRE VISIBILITA\u00B4 DOCUMENTO CORRENTE")});
    EXPECT_TRUE(f.EditNumero->text().isEmpty());
    // The customer name stays as typed. Both orders belong to that customer, so it was not what
    // hid the second one.
    EXPECT_EQ(f.MemoRagSoc->toPlainText(), QStringLiteral("rossi"));
}

} // namespace
