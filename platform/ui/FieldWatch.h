#pragma once
// A field of a data source followed without a control: what a hidden
// data-aware edit does for a window that reacts to a field it never shows
// (its text changes at every move of the dataset, and the window's handler
// runs), without a widget to make, style, lay out and fill. Its text is the
// field's as a DBEdit shows it; textChanged tells when that text changes.
#include "platform/ui/DBControls.h"

#include <QObject>
#include <QString>

namespace plat {

class FieldWatch : public QObject {
    Q_OBJECT
public:
    explicit FieldWatch(QObject* parent = nullptr);

    void setDataSource(DataSource* src) { link_.setDataSource(src); }
    DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(const QString& name) { link_.setFieldName(name); }
    const QString& dataField() const { return link_.fieldName(); }
    Field* field() const { return link_.field(); }

    // The field's text (its display text while the dataset browses), empty
    // without a field.
    const QString& text() const { return text_; }

signals:
    void textChanged(const QString& text);

private:
    void refresh();
    FieldLink link_;
    QString text_;
};

} // namespace plat
